import { useEffect, useRef } from 'react';

type Handler = () => void;

// One listener for the whole page and a stack of handlers: a dialog opened over
// a modal screen must close alone, so only the newest handler sees Escape.
const stack: Array<{ current: Handler }> = [];

function onKeyDown(event: KeyboardEvent) {
  if (event.key !== 'Escape' || stack.length === 0) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  stack[stack.length - 1].current();
}

function push(entry: { current: Handler }) {
  if (stack.length === 0) window.addEventListener('keydown', onKeyDown, { capture: true });
  stack.push(entry);
}

function remove(entry: { current: Handler }) {
  const index = stack.lastIndexOf(entry);
  if (index >= 0) stack.splice(index, 1);
  if (stack.length === 0) window.removeEventListener('keydown', onKeyDown, { capture: true });
}

/** Runs the handler on Escape anywhere on the page while the caller is mounted (and enabled). */
export function useEscapeKey(handler: Handler, enabled = true): void {
  const entry = useRef({ current: handler });
  useEffect(() => {
    entry.current.current = handler;
  });
  useEffect(() => {
    if (!enabled) return;
    const current = entry.current;
    push(current);
    return () => remove(current);
  }, [enabled]);
}
