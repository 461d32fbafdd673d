import { fireEvent, render } from '@testing-library/react';
import { useEscapeKey } from './useEscapeKey';

function Closer({ name, log, enabled = true }: { name: string; log: string[]; enabled?: boolean }) {
  useEscapeKey(() => log.push(name), enabled);
  return null;
}

const pressEscape = () => fireEvent.keyDown(document.body, { key: 'Escape' });

describe('useEscapeKey', () => {
  it('gives Escape to the newest handler only, then to the one below once it leaves', () => {
    const log: string[] = [];
    const { rerender } = render(
      <>
        <Closer name="screen" log={log} />
        <Closer name="dialog" log={log} />
      </>,
    );
    pressEscape();
    expect(log).toEqual(['dialog']);

    rerender(<Closer name="screen" log={log} />);
    pressEscape();
    expect(log).toEqual(['dialog', 'screen']);
  });

  it('stops the key before other listeners and cancels its default action', () => {
    const log: string[] = [];
    const other = vi.fn();
    document.addEventListener('keydown', other);
    render(<Closer name="modal" log={log} />);
    const notCancelled = fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(notCancelled).toBe(false);
    expect(other).not.toHaveBeenCalled();
    document.removeEventListener('keydown', other);
  });

  it('ignores other keys, disabled handlers and an empty stack', () => {
    const log: string[] = [];
    const other = vi.fn();
    document.addEventListener('keydown', other);
    const { unmount } = render(<Closer name="off" log={log} enabled={false} />);
    fireEvent.keyDown(document.body, { key: 'Enter' });
    pressEscape();
    unmount();
    pressEscape();
    expect(log).toEqual([]);
    expect(other).toHaveBeenCalledTimes(3);
    document.removeEventListener('keydown', other);
  });
});
