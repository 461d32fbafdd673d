import { Alert } from '@/components/ui/alert/alertStore';

export interface ConfirmStep {
  title: string;
  message: string;
  confirmText: string;
  cancelText: string;
}

/** Pause between two dialogs, so the closing one is gone before the next opens. */
export const STEP_DELAY_MS = 350;

/**
 * Asks each step in turn; true only when every step is confirmed. Only the
 * last confirmation is drawn as destructive.
 */
export function tripleConfirm(steps: readonly ConfirmStep[], delayMs = STEP_DELAY_MS): Promise<boolean> {
  return new Promise((resolve) => {
    const ask = (index: number) => {
      const step = steps[index];
      if (!step) {
        resolve(true);
        return;
      }
      const last = index === steps.length - 1;
      Alert.alert(step.title, step.message, [
        { text: step.cancelText, style: 'cancel', onPress: () => resolve(false) },
        {
          text: step.confirmText,
          style: last ? 'destructive' : 'default',
          onPress: () => (last ? resolve(true) : setTimeout(() => ask(index + 1), delayMs)),
        },
      ]);
    };
    ask(0);
  });
}
