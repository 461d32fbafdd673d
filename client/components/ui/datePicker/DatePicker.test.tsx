import { fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { DatePicker } from './DatePicker';

const language = { current: 'en' };
vi.mock('react-i18next', () => ({
  useTranslation: () => ({ t: (key: string) => key, i18n: { language: language.current } }),
}));

function renderPicker(props: Partial<Parameters<typeof DatePicker>[0]> = {}) {
  const onChange = vi.fn();
  window.innerWidth = 1024;
  render(
    <MemoryRouter>
      <DatePicker label="Date" value={new Date(2025, 0, 31, 18, 30).toISOString()} onChange={onChange} {...props} />
    </MemoryRouter>,
  );
  return onChange;
}

afterEach(() => {
  language.current = 'en';
});

describe('DatePicker dialog', () => {
  it('moves 31 January to the last day of February from the month list and keeps the time', () => {
    const onChange = renderPicker({ mode: 'datetime' });
    fireEvent.click(screen.getByLabelText('Date'));
    const dialog = screen.getByRole('dialog', { name: 'common:dateTime.selectDateTime' });
    fireEvent.click(within(dialog).getByRole('button', { name: /January 2025/ }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'February' }));
    fireEvent.click(within(dialog).getByRole('button', { name: 'common:buttons.confirm' }));
    const chosen = new Date(onChange.mock.calls[0][0]);
    expect([chosen.getFullYear(), chosen.getMonth(), chosen.getDate(), chosen.getHours(), chosen.getMinutes()]).toEqual([2025, 1, 28, 18, 30]);
  });

  it.each([
    ['fr', 'Mars 2025'],
    ['en', 'March 2025'],
    ['de', 'March 2025'],
  ])('names the month in the header for %s', (lang, header) => {
    language.current = lang;
    renderPicker({ value: new Date(2025, 2, 10).toISOString() });
    fireEvent.click(screen.getByLabelText('Date'));
    expect(screen.getByRole('button', { name: new RegExp(header) })).toBeInTheDocument();
  });

  it('sets a picked day and time in five-minute steps, and Escape cancels', () => {
    const onChange = renderPicker({ mode: 'datetime' });
    fireEvent.click(screen.getByLabelText('Date'));
    fireEvent.click(screen.getByRole('gridcell', { name: '14' }));
    fireEvent.click(within(screen.getByRole('list', { name: 'common:datePicker.minutes' })).getByRole('button', { name: '55' }));
    expect(within(screen.getByRole('list', { name: 'common:datePicker.minutes' })).getAllByRole('button')).toHaveLength(12);
    fireEvent.click(screen.getByRole('button', { name: 'common:buttons.confirm' }));
    const chosen = new Date(onChange.mock.calls[0][0]);
    expect([chosen.getDate(), chosen.getHours(), chosen.getMinutes()]).toEqual([14, 18, 55]);

    fireEvent.click(screen.getByLabelText('Date'));
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(screen.queryByRole('dialog')).not.toBeInTheDocument();
    expect(onChange).toHaveBeenCalledTimes(1);
  });
});
