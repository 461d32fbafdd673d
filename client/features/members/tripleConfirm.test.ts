import { useAlertStore } from '@/components/ui/alert/alertStore';
import { tripleConfirm } from './tripleConfirm';

const steps = ['one', 'two', 'three'].map((title) => ({ title, message: '', confirmText: 'yes', cancelText: 'no' }));

function press(text: string) {
  const current = useAlertStore.getState().current!;
  useAlertStore.getState().dismiss();
  current.buttons.find((button) => button.text === text)!.onPress!();
}

describe('tripleConfirm', () => {
  beforeEach(() => useAlertStore.getState().dismiss());

  it('asks every step in turn, only the last as destructive', async () => {
    const answer = tripleConfirm(steps, 0);
    const seen: Array<[string | undefined, string | undefined]> = [];
    for (let index = 0; index < 3; index += 1) {
      await vi.waitFor(() => expect(useAlertStore.getState().current).not.toBeNull());
      const current = useAlertStore.getState().current!;
      seen.push([current.title, current.buttons[1].style]);
      press('yes');
    }
    await expect(answer).resolves.toBe(true);
    expect(seen).toEqual([
      ['one', 'default'],
      ['two', 'default'],
      ['three', 'destructive'],
    ]);
  });

  it('ends with no when a step is cancelled', async () => {
    const answer = tripleConfirm(steps, 0);
    press('yes');
    await vi.waitFor(() => expect(useAlertStore.getState().current?.title).toBe('two'));
    press('no');
    await expect(answer).resolves.toBe(false);
  });
});
