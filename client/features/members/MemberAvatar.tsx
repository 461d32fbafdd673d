import { apiAddress } from '@/features/academies/pictures';
import styles from './Members.module.css';

/** The member's photo, else the initials. */
export function MemberAvatar({ firstName, lastName, url }: { firstName?: string | null; lastName?: string | null; url?: string | null }) {
  if (url) return <img className={styles.avatar} src={apiAddress(url)} alt="" />;
  const initials = `${firstName?.[0] ?? ''}${lastName?.[0] ?? ''}`.toUpperCase();
  return (
    <span className={styles.avatar} aria-hidden="true">
      {initials}
    </span>
  );
}
