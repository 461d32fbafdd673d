// A wheel turned over the empty margins of a screen would otherwise scroll
// nothing: the screens scroll inside their own boxes, not the page.

function scrollsVertically(element: Element): boolean {
  const { overflowY } = getComputedStyle(element);
  return (overflowY === 'auto' || overflowY === 'scroll') && element.scrollHeight > element.clientHeight;
}

/** Whether the wheel already lands on something that scrolls, between the target and the content area. */
export function landsOnScrollable(target: Element | null, container: Element): boolean {
  for (let node = target; node && node !== container; node = node.parentElement) {
    if (scrollsVertically(node)) return true;
  }
  return false;
}

/** The first element inside the content that scrolls vertically and has more than it shows. */
export function firstScrollable(container: Element): HTMLElement | null {
  const walker = document.createTreeWalker(container, NodeFilter.SHOW_ELEMENT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node instanceof HTMLElement && scrollsVertically(node)) return node;
  }
  return null;
}

/** Passes the wheel on to the first scrollable element; true when it moved (the page then stays put). */
export function passWheelOn(event: Pick<WheelEvent, 'deltaY' | 'target'>, container: Element): boolean {
  if (event.deltaY === 0) return false;
  if (landsOnScrollable(event.target instanceof Element ? event.target : null, container)) return false;
  const scroller = firstScrollable(container);
  if (!scroller) return false;
  const max = scroller.scrollHeight - scroller.clientHeight;
  const next = Math.min(Math.max(scroller.scrollTop + event.deltaY, 0), max);
  if (next === scroller.scrollTop) return false;
  scroller.scrollTop = next;
  return true;
}
