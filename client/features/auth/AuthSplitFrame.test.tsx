import { act, render, screen } from '@testing-library/react';
import i18n from '@/lib/i18n';
import { AuthSplitFrame } from './AuthSplitFrame';

function setWidth(width: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  window.dispatchEvent(new Event('resize'));
}

beforeAll(async () => {
  await i18n.changeLanguage('en');
  await i18n.loadNamespaces('auth');
});

afterEach(() => {
  vi.useRealTimers();
});

describe('AuthSplitFrame', () => {
  it('on wide windows rotates the taglines: a fade every 4 s, the next line 800 ms later', async () => {
    vi.useFakeTimers();
    setWidth(1024);
    render(<AuthSplitFrame>form</AuthSplitFrame>);
    const first = screen.getByText('Everything your academy needs, in one app.');

    await act(() => vi.advanceTimersByTimeAsync(4_000));
    expect(first.className).toMatch(/taglineHidden/);
    expect(first).toHaveTextContent('Everything your academy needs, in one app.');

    await act(() => vi.advanceTimersByTimeAsync(800));
    expect(first).toHaveTextContent('Build, manage, and grow your academy.');
    expect(first.className).not.toMatch(/taglineHidden/);

    await act(() => vi.advanceTimersByTimeAsync(2 * 4_800));
    expect(first).toHaveTextContent('Everything your academy needs, in one app.');
  });

  it('on narrow windows shows the form alone', () => {
    setWidth(375);
    render(<AuthSplitFrame>the form</AuthSplitFrame>);
    expect(screen.getByText('the form')).toBeInTheDocument();
    expect(screen.queryByText('Matwise')).toBeNull();
  });
});
