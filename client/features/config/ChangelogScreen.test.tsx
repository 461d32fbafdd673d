import { render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import i18n from '@/lib/i18n';
import { track } from '@/services/analytics';
import { ChangelogScreen } from './ChangelogScreen';

vi.mock('@/services/analytics', async (importOriginal) => ({
  ...(await importOriginal<typeof import('@/services/analytics')>()),
  track: vi.fn(),
}));

function renderScreen() {
  return render(
    <MemoryRouter initialEntries={['/changelog']}>
      <ChangelogScreen />
    </MemoryRouter>,
  );
}

afterAll(async () => {
  await i18n.changeLanguage('fr');
});

describe('ChangelogScreen', () => {
  it('lists each version with its date and its groups of changes, and reports the view once', async () => {
    await i18n.changeLanguage('en');
    renderScreen();
    expect(screen.getByRole('heading', { name: 'Release notes' })).toBeInTheDocument();
    expect(screen.getByRole('heading', { name: 'Version 1.0.9' })).toBeInTheDocument();
    expect(screen.getByText('March 12, 2025')).toBeInTheDocument();

    const groups = screen.getAllByRole('heading', { level: 3 }).map((heading) => {
      const box = heading.closest('section')!;
      return [heading.textContent, within(box).getAllByRole('listitem').length];
    });
    expect(groups).toEqual([
      ['New features', 5],
      ['Improvements', 3],
      ['Fixes', 2],
      ['Interface', 3],
    ]);
    expect(track).toHaveBeenCalledTimes(1);
    expect(track).toHaveBeenCalledWith('changelog_viewed');
  });

  it('shows the header and an empty list in a language without release notes', async () => {
    await i18n.changeLanguage('xx');
    renderScreen();
    expect(screen.getByRole('banner')).toBeInTheDocument();
    expect(screen.queryAllByRole('heading', { level: 2 })).toHaveLength(0);
  });
});
