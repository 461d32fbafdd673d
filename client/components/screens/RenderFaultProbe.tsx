import { useLocation } from 'react-router';
import { readTestHooks } from '@/components/root/testHooks';

/** Throws while drawing when a browser test asks for a fault at this path. */
export function RenderFaultProbe() {
  const { pathname } = useLocation();
  if (readTestHooks().renderFaultPath === pathname) {
    throw new Error(`Render fault requested by a browser test at ${pathname}`);
  }
  return null;
}
