import type { CSSProperties, ReactNode } from 'react';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';

const MODAL_FALLBACK_MAX_WIDTH = 900;

export function ModalContentWrapper({ children, style }: { children: ReactNode; style?: CSSProperties }) {
  const { isMobile, contentMaxWidth } = useResponsiveLayout();
  if (isMobile) return <>{children}</>;
  return (
    <div style={{ width: '100%', maxWidth: contentMaxWidth ?? MODAL_FALLBACK_MAX_WIDTH, marginInline: 'auto', ...style }}>
      {children}
    </div>
  );
}
