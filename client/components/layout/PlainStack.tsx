import { Outlet } from 'react-router';

/** A container without behaviour of its own: it shows the current screen of its folder. */
export function PlainStack() {
  return <Outlet />;
}
