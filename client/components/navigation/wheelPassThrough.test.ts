import { passWheelOn } from './wheelPassThrough';

// jsdom lays nothing out: give the boxes the sizes a browser would.
function box(overflowY: string, scrollHeight: number, clientHeight: number, children: HTMLElement[] = []) {
  const element = document.createElement('div');
  element.style.overflowY = overflowY;
  Object.defineProperty(element, 'scrollHeight', { value: scrollHeight });
  Object.defineProperty(element, 'clientHeight', { value: clientHeight });
  element.append(...children);
  return element;
}

function fixture() {
  const margin = box('visible', 0, 0);
  const list = box('auto', 1000, 400);
  const short = box('auto', 100, 400);
  const content = box('visible', 0, 0, [margin, short, box('visible', 0, 0, [list])]);
  document.body.append(content);
  return { content, margin, list };
}

afterEach(() => document.body.replaceChildren());

describe('wheel over the content area', () => {
  it.each([
    { name: 'moves the first element that has more to show', start: 0, deltaY: 120, moved: true, end: 120 },
    { name: 'stops at the bottom of its range', start: 500, deltaY: 300, moved: true, end: 600 },
    { name: 'does nothing at the top when going up', start: 0, deltaY: -50, moved: false, end: 0 },
    { name: 'ignores a sideways wheel', start: 10, deltaY: 0, moved: false, end: 10 },
  ])('$name', ({ start, deltaY, moved, end }) => {
    const { content, margin, list } = fixture();
    list.scrollTop = start;
    expect(passWheelOn({ deltaY, target: margin }, content)).toBe(moved);
    expect(list.scrollTop).toBe(end);
  });

  it('leaves a wheel that lands on a scrollable element to the browser', () => {
    const { content, list } = fixture();
    const row = document.createElement('p');
    list.append(row);
    expect(passWheelOn({ deltaY: 100, target: row }, content)).toBe(false);
    expect(list.scrollTop).toBe(0);
  });
});
