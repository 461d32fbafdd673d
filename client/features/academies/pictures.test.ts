import { describe, expect, it } from 'vitest';
import { centredCrop } from './picturePrep';
import { apiAddress } from './pictures';

describe('apiAddress', () => {
  it.each([
    ['/api/uploads/k?sig=1', 'http://api.test:8080', 'http://api.test:8080/api/uploads/k?sig=1'],
    ['/api/files/k', 'http://api.test/', 'http://api.test/api/files/k'],
    ['https://cdn.test/x', 'http://api.test', 'https://cdn.test/x'],
    ['blob:http://app.test/1', 'http://api.test', 'blob:http://app.test/1'],
    ['', 'http://api.test', ''],
  ])('%s on %s → %s', (path, base, expected) => {
    expect(apiAddress(path, base)).toBe(expected);
  });
});

describe('centredCrop', () => {
  it.each([
    ['wide image, square logo', { width: 2000, height: 1000 }, 1, 512, { x: 500, y: 0, width: 1000, height: 1000 }, { width: 512, height: 512 }],
    ['tall image, wide cover', { width: 900, height: 1600 }, 16 / 9, 1600, { x: 0, y: 547, width: 900, height: 506 }, { width: 900, height: 506 }],
    ['small image is not enlarged', { width: 300, height: 300 }, 1, 512, { x: 0, y: 0, width: 300, height: 300 }, { width: 300, height: 300 }],
  ])('%s', (_name, image, ratio, max, area, output) => {
    expect(centredCrop(image, ratio, max)).toEqual({ area, output });
  });
});
