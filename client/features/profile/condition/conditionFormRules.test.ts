import { conditionFormHref } from './conditions';
import { conditionDescriptionForSave, readConditionFormParams } from './conditionFormRules';

const paramsOf = (href: string) => readConditionFormParams(new URL(href, 'http://localhost').searchParams);

describe('condition form values', () => {
  it('gets the opener values back intact, "&", "=", "#" and line breaks included', () => {
    const description = 'Knee & ankle = sore #2\n50% better?';
    expect(paramsOf(conditionFormHref(7, 'injured', description))).toEqual({
      userId: 7,
      condition: 'injured',
      description,
    });
  });

  it('opens empty without values, and with an unknown code as nothing chosen', () => {
    expect(paramsOf(conditionFormHref(3, null, undefined))).toEqual({ userId: 3, condition: null, description: '' });
    expect(paramsOf('/condition-form?userId=x&currentCondition=asleep').condition).toBeNull();
    expect(paramsOf('/condition-form?userId=x').userId).toBeNull();
  });

  it('cuts a passed description at 500 characters', () => {
    expect(paramsOf(conditionFormHref(1, 'sick', 'a'.repeat(600))).description).toBe('a'.repeat(500));
  });

  it.each([
    ['   \n\t ', null],
    ['', null],
    ['  cold  ', 'cold'],
    [`${'b'.repeat(600)}`, 'b'.repeat(500)],
  ])('saves %j as %j', (typed, saved) => {
    expect(conditionDescriptionForSave(typed)).toBe(saved);
  });
});
