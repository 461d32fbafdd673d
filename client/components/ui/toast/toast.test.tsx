import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { useToast } from '@/hooks/useToast';
import { ToastHost } from './ToastHost';
import { Toast, useToastStore } from './toastStore';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (key: string) => key }) }));

beforeEach(() => {
  vi.useFakeTimers();
  useToastStore.getState().clear();
});
afterEach(() => vi.useRealTimers());

describe('toasts', () => {
  it.each([
    ['success', 3000],
    ['error', 4000],
    ['info', 3000],
  ] as const)('a %s toast stays %i ms', (type, duration) => {
    const { result } = renderHook(() => useToast());
    render(<ToastHost />);
    act(() => result.current[type]('Saved the class'));
    act(() => vi.advanceTimersByTime(duration - 1));
    expect(screen.getByText('Saved the class')).toBeInTheDocument();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.queryByText('Saved the class')).not.toBeInTheDocument();
  });

  it('uses the default title by type unless one is given', () => {
    const { result } = renderHook(() => useToast());
    render(<ToastHost />);
    act(() => {
      result.current.error('Network down');
      result.current.success('Done', 'Class saved');
    });
    expect(screen.getByText('common:toast.error')).toBeInTheDocument();
    expect(screen.getByText('Class saved')).toBeInTheDocument();
  });

  it('stacks direct toasts in order, each with its own duration, and hides one on click', () => {
    render(<ToastHost />);
    act(() => {
      Toast.show({ type: 'info', title: 'First', duration: 10_000 });
      Toast.show({ type: 'success', title: 'Second', duration: 1000 });
      Toast.show({ type: 'error', title: 'Third' });
    });
    expect(screen.getAllByText(/First|Second|Third/).map((el) => el.textContent)).toEqual(['First', 'Second', 'Third']);
    act(() => vi.advanceTimersByTime(1000));
    expect(screen.queryByText('Second')).not.toBeInTheDocument();
    fireEvent.click(screen.getByText('Third'));
    expect(screen.queryByText('Third')).not.toBeInTheDocument();
    expect(screen.getByText('First')).toBeInTheDocument();
  });
});
