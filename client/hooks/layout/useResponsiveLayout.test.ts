import { act, renderHook } from '@testing-library/react';
import { layoutForWidth, useResponsiveLayout } from './useResponsiveLayout';

describe('layout mode by window width', () => {
  it.each([
    { width: 375, mode: 'mobile', sidebarWidth: 0, contentMaxWidth: undefined },
    { width: 767, mode: 'mobile', sidebarWidth: 0, contentMaxWidth: undefined },
    { width: 768, mode: 'tablet', sidebarWidth: 72, contentMaxWidth: undefined },
    { width: 1263, mode: 'tablet', sidebarWidth: 72, contentMaxWidth: undefined },
    { width: 1264, mode: 'desktop', sidebarWidth: 244, contentMaxWidth: 950 },
  ])('$width is $mode', ({ width, mode, sidebarWidth, contentMaxWidth }) => {
    const layout = layoutForWidth(width);
    expect(layout).toMatchObject({ layoutMode: mode, sidebarWidth, contentMaxWidth, width });
    expect([layout.isMobile, layout.isTablet, layout.isDesktop]).toEqual([
      mode === 'mobile',
      mode === 'tablet',
      mode === 'desktop',
    ]);
  });

  it('follows the window as it is resized', () => {
    window.innerWidth = 1264;
    const { result } = renderHook(() => useResponsiveLayout());
    expect(result.current.layoutMode).toBe('desktop');
    act(() => {
      window.innerWidth = 767;
      window.dispatchEvent(new Event('resize'));
    });
    expect(result.current.layoutMode).toBe('mobile');
  });
});
