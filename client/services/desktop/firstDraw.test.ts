import { reportFirstDraw } from './firstDraw';

const scope = window as unknown as Record<string, unknown>;
let frames: FrameRequestCallback[] = [];

/** Runs the frames requested so far, as one painted frame would. */
function paintFrame() {
  const due = frames;
  frames = [];
  due.forEach((frame) => frame(performance.now()));
}

/** Lets the mutation observer see the DOM changes made so far. */
const mutationsDelivered = () => new Promise((resolve) => setTimeout(resolve, 0));

function mountScreen(content: string) {
  document.body.innerHTML = `<div id="root"><div data-screen="(auth)/login">${content}</div></div>`;
}

beforeEach(() => {
  frames = [];
  vi.stubGlobal('requestAnimationFrame', (frame: FrameRequestCallback) => frames.push(frame));
  document.body.innerHTML = '<div id="root"></div>';
});

afterEach(() => {
  vi.unstubAllGlobals();
  delete scope.__MATWISE_INTERNALS__;
});

describe('reportFirstDraw', () => {
  it('reports once, two frames after a screen has content, and not for its loading frame', async () => {
    const bridge = vi.fn().mockResolvedValue(null);
    scope.__MATWISE_INTERNALS__ = { invoke: bridge };
    reportFirstDraw();

    mountScreen('<div aria-busy="true"></div>');
    await mutationsDelivered();
    paintFrame();
    paintFrame();
    expect(bridge).not.toHaveBeenCalled();

    mountScreen('<main><h1>Sign in</h1></main>');
    await mutationsDelivered();
    paintFrame();
    expect(bridge).not.toHaveBeenCalled();
    paintFrame();
    expect(bridge).toHaveBeenCalledWith('plugin:startup|first_draw', {});

    mountScreen('<main><h1>Classes</h1></main>');
    await mutationsDelivered();
    paintFrame();
    paintFrame();
    expect(bridge).toHaveBeenCalledTimes(1);
  });

  it('reports a screen drawn before it was asked to watch, and ignores a refusal', async () => {
    const bridge = vi.fn().mockRejectedValue({ code: 'not_granted', message: 'command not allowed' });
    scope.__MATWISE_INTERNALS__ = { invoke: bridge };
    mountScreen('<main>Academy</main>');
    reportFirstDraw();
    paintFrame();
    paintFrame();
    expect(bridge).toHaveBeenCalledTimes(1);
    await mutationsDelivered();
  });

  it('does nothing in a web browser', async () => {
    reportFirstDraw();
    mountScreen('<main>Academy</main>');
    await mutationsDelivered();
    paintFrame();
    paintFrame();
    expect(frames).toHaveLength(0);
  });
});
