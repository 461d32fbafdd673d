import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { useUserFiltersStore } from '@/stores/userFiltersStore';
import { DEFAULT_USER_FILTERS } from './filters';
import { UserFiltersScreen } from './UserFiltersScreen';

vi.mock('react-i18next', async (original) => ({
  ...(await original<typeof import('react-i18next')>()),
  useTranslation: () => ({ t: (key: string) => key }),
}));
vi.mock('@/features/belts/useGradeOptions', () => ({ useGradeOptions: () => ({ options: [{ value: 'Blue', label: 'Blue' }] }) }));
vi.mock('@/features/belts/labels', () => ({ getBeltColorLabel: (code: string) => code }));

const press = (name: string) => fireEvent.click(screen.getByRole('button', { name }));

function open(hideStatusFilter = false) {
  const onSelect = vi.fn();
  useUserFiltersStore.setState({ filters: { ...DEFAULT_USER_FILTERS, gender: 'male' }, onSelect, hideStatusFilter });
  render(
    <MemoryRouter>
      <UserFiltersScreen />
    </MemoryRouter>,
  );
  return onSelect;
}

describe('UserFiltersScreen', () => {
  it('hands back a copy with a contiguous run of categories and their birth years', () => {
    const onSelect = open();
    press('ageCategories.u9');
    press('ageCategories.adult');
    press('Blue');
    press('filters.apply');
    const year = new Date().getFullYear();
    expect(onSelect).toHaveBeenCalledWith(
      expect.objectContaining({
        gender: 'male',
        grades: ['Blue'],
        ageCategories: ['u9', 'u11', 'u13', 'u15', 'juvenile_1', 'juvenile_2', 'adult'],
        birthYearStart: String(year - 29),
        birthYearEnd: String(year - 8),
      }),
    );
  });

  it('a chosen year replaces the categories; clearing starts over; the caller may hide the status', () => {
    const onSelect = open(true);
    expect(screen.queryByText('filters.status')).toBeNull();
    press('ageCategories.u9');
    fireEvent.change(screen.getAllByRole('combobox')[0], { target: { value: '1990' } });
    expect(screen.getByRole('button', { name: 'ageCategories.u9' }).getAttribute('aria-pressed')).toBe('false');
    press('filters.clear');
    press('filters.apply');
    expect(onSelect).toHaveBeenCalledWith(DEFAULT_USER_FILTERS);
  });
});
