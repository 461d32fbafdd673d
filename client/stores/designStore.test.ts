import { act, renderHook } from '@testing-library/react';
import { DESIGN_STORAGE_KEY, useClassItemSize, useDesignStore } from './designStore';

describe('design preferences', () => {
  it('sizes class cards by the chosen design and keeps the choice in storage', () => {
    const { result } = renderHook(() => useClassItemSize());
    expect(result.current).toBe(216);
    act(() => useDesignStore.getState().setClassItemDesign('compact'));
    expect(result.current).toBe(100);
    const stored = JSON.parse(localStorage.getItem(DESIGN_STORAGE_KEY)!);
    expect(stored.state).toEqual({ classItemDesign: 'compact', homeViewMode: 'day', hasSetHomeViewMode: false, showSubscribedCoursesOnly: false });
  });

  it('remembers that the user picked a view mode', () => {
    act(() => useDesignStore.getState().setHomeViewMode('week'));
    expect(useDesignStore.getState()).toMatchObject({ homeViewMode: 'week', hasSetHomeViewMode: true, isHydrated: true });
  });
});
