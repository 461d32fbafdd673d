import { act, fireEvent, render, screen } from '@testing-library/react';
import { AlertHost } from './AlertHost';
import { alertButtonKinds, normaliseAlertButtons, type AlertButton } from './alertRules';
import { Alert, useAlertStore } from './alertStore';

vi.mock('react-i18next', () => ({ useTranslation: () => ({ t: (key: string) => key }) }));

beforeEach(() => act(() => useAlertStore.getState().dismiss()));

describe('alert button layout', () => {
  it.each<[string, AlertButton[], string[]]>([
    ['a single button', [{ text: 'OK' }], ['secondary']],
    ['a pair: first highlighted', [{ text: 'Cancel', style: 'cancel' }, { text: 'Save' }], ['primary', 'secondary']],
    ['a pair with a destructive second', [{ text: 'Cancel' }, { text: 'Delete', style: 'destructive' }], ['primary', 'danger']],
    ['a pair with a destructive first', [{ text: 'Delete', style: 'destructive' }, { text: 'Keep' }], ['danger', 'secondary']],
    ['three buttons: none highlighted', [{ text: 'A' }, { text: 'B' }, { text: 'C', style: 'destructive' }], ['secondary', 'secondary', 'danger']],
  ])('%s', (_name, buttons, expected) => {
    expect(alertButtonKinds(buttons)).toEqual(expected);
  });

  it.each([
    ['no buttons', undefined],
    ['an empty list', []],
  ])('gives one default button for %s', (_name, buttons) => {
    expect(normaliseAlertButtons(buttons)).toEqual([{}]);
  });
});

describe('Alert.alert', () => {
  it('shows title, message and buttons in the given order as plain text', () => {
    render(<AlertHost />);
    act(() => Alert.alert('<b>Delete</b>', 'Gone for good', [{ text: 'Cancel' }, { text: 'Delete', style: 'destructive' }]));
    expect(screen.getByRole('alertdialog')).toHaveAccessibleName('<b>Delete</b>');
    expect(screen.getAllByRole('button').map((b) => [b.textContent, b.dataset.kind])).toEqual([
      ['Cancel', 'primary'],
      ['Delete', 'danger'],
    ]);
  });

  it('closes before running the pressed action, so the action can open another alert', () => {
    render(<AlertHost />);
    const next = vi.fn(() => Alert.alert('Second'));
    act(() => Alert.alert('First', undefined, [{ text: 'Go', onPress: next }]));
    fireEvent.click(screen.getByText('Go'));
    expect(next).toHaveBeenCalledOnce();
    expect(screen.getByRole('alertdialog')).toHaveAccessibleName('Second');
  });

  it('drops an alert asked for while one is open', () => {
    render(<AlertHost />);
    act(() => {
      Alert.alert('First');
      Alert.alert('Second');
    });
    expect(screen.getByText('First')).toBeInTheDocument();
    expect(screen.queryByText('Second')).not.toBeInTheDocument();
    expect(screen.getByRole('button')).toHaveTextContent('common:buttons.ok');
  });

  it('closes on Escape without running any action', () => {
    render(<AlertHost />);
    const onPress = vi.fn();
    act(() => Alert.alert('Leave?', undefined, [{ text: 'Stay', onPress }, { text: 'Leave', onPress }]));
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(screen.queryByRole('alertdialog')).not.toBeInTheDocument();
    expect(onPress).not.toHaveBeenCalled();
  });
});
