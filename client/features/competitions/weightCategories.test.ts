import { describe, expect, it } from 'vitest';
import { getWeightCategoryLabel, normalizeWeightCategoryId } from './weightCategories';

describe('weight categories', () => {
  it.each([
    ['meio_pesado', 'meio_pesado'],
    ['meio_pesado_m', 'meio_pesado'],
    ['leve_f', 'leve'],
    ['Leve_f', 'Leve_f'],
    ['open', 'open'],
  ])('normalises %s to %s', (id, expected) => {
    expect(normalizeWeightCategoryId(id)).toBe(expected);
  });

  it.each([
    [null, ''],
    ['', ''],
    ['super_pesado', 'Super Pesado'],
    ['pesadissimo_m', 'Pesadissimo (+ 100,50 kg)'],
    ['super_pesado_f', 'Super Pesado (+ 76,50 kg)'],
    ['pesadissimo_f', 'pesadissimo_f'],
    ['unknown', 'unknown'],
  ])('labels %s as %s', (id, expected) => {
    expect(getWeightCategoryLabel(id)).toBe(expected);
  });
});
