import { Outlet } from 'react-router';
import styles from './layout.module.css';

/** The root of every route: a stack that shows one screen at a time. */
export function RootLayout() {
  return (
    <div className={styles.fill}>
      <Outlet />
    </div>
  );
}
