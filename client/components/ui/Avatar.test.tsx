import { render, screen } from '@testing-library/react';
import { ThemeProvider } from '@/components/theme/ThemeProvider';
import { useThemeStore } from '@/stores/themeStore';
import { Avatar } from './Avatar';

function draw(mode: 'light' | 'dark', props: Parameters<typeof Avatar>[0]) {
  useThemeStore.getState().setMode(mode);
  return render(
    <ThemeProvider>
      <Avatar {...props} />
    </ThemeProvider>,
  );
}

afterEach(() => localStorage.clear());

describe('Avatar belt ring', () => {
  it('splits a two-colour belt between the top-left and bottom-right quarters', () => {
    draw('light', { size: 'medium', beltColor: 'OrangeBlack' });
    const ring = screen.getByTestId('belt-ring');
    expect(ring.style.borderWidth).toBe('5px');
    expect(ring.style.borderTopColor).toBe('rgb(249, 115, 22)');
    expect(ring.style.borderLeftColor).toBe('rgb(249, 115, 22)');
    expect(ring.style.borderRightColor).toBe('rgb(23, 23, 23)');
    expect(ring.style.borderBottomColor).toBe('rgb(23, 23, 23)');
    expect(ring.style.boxShadow).toBe('');
  });

  it('hangs one white bar per degree under a black belt and makes it glow in the dark', () => {
    draw('dark', { size: 'large', beltColor: 'Black4' });
    expect(screen.getByTestId('belt-ring').style.boxShadow).toContain('#FFFFFF40');
    const bars = screen.getByTestId('degree-bars');
    // 0.12 × 120 = 14 px high, hanging 0.7 of that below the edge.
    expect(bars.style.bottom).toBe(`${-0.7 * 14}px`);
    expect(bars.children).toHaveLength(4);
    expect((bars.children[0] as HTMLElement).style.width).toBe('5px');
    expect((bars.children[0] as HTMLElement).style.height).toBe('14px');
  });

  it('shows the photo when there is one and no ring without a belt', () => {
    const { container } = draw('light', { size: 36, photoUrl: 'https://example.com/p.jpg', label: 'Ana' });
    expect(container.querySelector('img')).toHaveAttribute('src', 'https://example.com/p.jpg');
    expect(screen.getByRole('img', { name: 'Ana' })).toHaveStyle({ width: '36px', height: '36px' });
    expect(screen.queryByTestId('belt-ring')).toBeNull();
  });
});
