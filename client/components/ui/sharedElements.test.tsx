import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { Button } from './Button';
import { FormError } from './FormError';
import { ModalHeader } from './ModalHeader';

vi.mock('react-i18next', () => ({
  useTranslation: () => ({ t: (key: string, values?: { message?: string }) => (values?.message ? `${key}(${values.message})` : key) }),
}));

describe('Button', () => {
  it.each([
    ['disabled', { disabled: true }],
    ['loading', { loading: true }],
  ])('takes no presses while %s', (_name, state) => {
    const onClick = vi.fn();
    render(<Button title="Save" onClick={onClick} {...state} />);
    fireEvent.click(screen.getByRole('button', { name: 'Save' }));
    expect(onClick).not.toHaveBeenCalled();
  });
});

describe('FormError', () => {
  it('shows nothing without a message and announces one with its prefix', () => {
    const { rerender, container } = render(<FormError message="" />);
    expect(container).toBeEmptyDOMElement();
    rerender(<FormError message="Email already used" />);
    expect(screen.getByRole('alert', { name: 'common:accessibility.errorAnnouncement(Email already used)' })).toHaveTextContent(
      'Email already used',
    );
  });
});

describe('ModalHeader closing', () => {
  const renderAt = (entries: string[], onClose?: () => void) =>
    render(
      <MemoryRouter initialEntries={entries} initialIndex={entries.length - 1}>
        <Routes>
          <Route path="/" element={<p>home</p>} />
          <Route path="/list" element={<p>list</p>} />
          <Route path="/modal" element={<ModalHeader title="Edit" onClose={onClose} />} />
        </Routes>
      </MemoryRouter>,
    );
  const close = () => fireEvent.click(screen.getByRole('button', { name: 'common:accessibility.closeLabel' }));

  it('runs its handler when given one', () => {
    const onClose = vi.fn();
    renderAt(['/list', '/modal'], onClose);
    close();
    expect(onClose).toHaveBeenCalledOnce();
    expect(screen.getByText('Edit')).toBeInTheDocument();
  });

  it('goes back when there is a screen behind', () => {
    renderAt(['/list', '/modal']);
    close();
    expect(screen.getByText('list')).toBeInTheDocument();
  });

  it('lands on the home screen when opened directly', () => {
    renderAt(['/modal']);
    close();
    expect(screen.getByText('home')).toBeInTheDocument();
  });
});
