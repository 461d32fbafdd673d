export type AlertButtonStyle = 'default' | 'cancel' | 'destructive';

export interface AlertButton {
  /** Shown as is; the default is the "OK" text. */
  text?: string;
  onPress?: () => void;
  style?: AlertButtonStyle;
}

export type AlertButtonKind = 'primary' | 'danger' | 'secondary';

/** An alert without buttons still needs a way out. */
export function normaliseAlertButtons(buttons: AlertButton[] | undefined): AlertButton[] {
  return buttons && buttons.length > 0 ? buttons : [{}];
}

/**
 * Destructive buttons are drawn as danger; in a pair the first is the
 * highlighted one (the answer most screens want by default); every other
 * button is secondary.
 */
export function alertButtonKinds(buttons: AlertButton[]): AlertButtonKind[] {
  return buttons.map((button, index) => {
    if (button.style === 'destructive') return 'danger';
    if (buttons.length === 2 && index === 0) return 'primary';
    return 'secondary';
  });
}
