import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router';
import { PhoneInput } from './PhoneInput';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (key: string) => key }) }));

function renderPhone(value = '') {
  const onChange = vi.fn();
  render(
    <MemoryRouter>
      <PhoneInput label="Phone" value={value} onChange={onChange} />
    </MemoryRouter>,
  );
  return { onChange, input: screen.getByLabelText('Phone') as HTMLInputElement };
}

describe('PhoneInput', () => {
  it('formats as typed and hands over the full number only when it changes', () => {
    const { onChange, input } = renderPhone();
    expect(input.placeholder).toBe('6 12 34 56 78');
    fireEvent.change(input, { target: { value: '0612345678' } });
    expect(input.value).toBe('6 12 34 56 78');
    fireEvent.change(input, { target: { value: '6 12 34 56 789' } });
    expect(onChange.mock.calls).toEqual([['+33612345678']]);
  });

  it('flags an unfinished number only once the field is left', () => {
    const { input } = renderPhone();
    fireEvent.change(input, { target: { value: '6123' } });
    expect(screen.queryByText('Numéro de téléphone invalide')).not.toBeInTheDocument();
    fireEvent.blur(input);
    expect(screen.getByText('Numéro de téléphone invalide')).toBeInTheDocument();
  });

  it('switches country from the searchable list and checks the number again', () => {
    const { onChange, input } = renderPhone('+33612345678');
    fireEvent.click(screen.getByRole('button', { name: /France \+33/ }));
    fireEvent.change(screen.getByRole('searchbox'), { target: { value: 'japon' } });
    fireEvent.click(screen.getByRole('button', { name: /Japon/ }));
    expect(onChange).toHaveBeenLastCalledWith('+81612345678');
    expect(input.placeholder).toBe('90-1234-5678');
    expect(screen.getByText('Numéro de téléphone invalide')).toBeInTheDocument();
  });
});
