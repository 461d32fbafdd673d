import { clampOffset, croppedAreaPixels, displayScale, frameSize, roundArea } from './cropImage';

const photo = { width: 2000, height: 1000 };

describe('crop geometry', () => {
  it.each([
    ['a square frame in a wide box', { width: 600, height: 350 }, 1, { width: 302, height: 302 }],
    ['a 16:9 frame in a narrow box', { width: 375, height: 350 }, 16 / 9, { width: 327, height: 327 / (16 / 9) }],
  ])('fits %s', (_name, box, ratio, expected) => {
    expect(frameSize(box, ratio)).toEqual(expected);
  });

  it('frames the centre of the picture at zoom 1 without a drag', () => {
    const frame = { width: 300, height: 300 };
    const scale = displayScale(photo, frame, 1);
    expect(scale).toBeCloseTo(0.3);
    expect(roundArea(croppedAreaPixels({ x: 0, y: 0 }, photo, frame, scale))).toEqual({ x: 500, y: 0, width: 1000, height: 1000 });
  });

  it('keeps the frame inside the picture however far it is dragged', () => {
    const frame = { width: 300, height: 300 };
    const scale = displayScale(photo, frame, 1);
    const offset = clampOffset({ x: 10_000, y: -50 }, photo, frame, scale);
    expect(offset).toEqual({ x: 150, y: 0 });
    expect(roundArea(croppedAreaPixels(offset, photo, frame, scale))).toEqual({ x: 0, y: 0, width: 1000, height: 1000 });
  });

  it('narrows the area as the zoom grows', () => {
    const frame = { width: 300, height: 300 };
    const scale = displayScale(photo, frame, 2);
    expect(roundArea(croppedAreaPixels({ x: 0, y: 0 }, photo, frame, scale))).toEqual({ x: 750, y: 250, width: 500, height: 500 });
  });

  it.each([
    ['halves up', { x: 0.5, y: 1.49, width: 99.5, height: 100.4 }, { x: 1, y: 1, width: 100, height: 100 }],
    ['whole values unchanged', { x: 3, y: 4, width: 5, height: 6 }, { x: 3, y: 4, width: 5, height: 6 }],
  ])('rounds the area to whole pixels: %s', (_name, area, expected) => {
    expect(roundArea(area)).toEqual(expected);
  });
});
