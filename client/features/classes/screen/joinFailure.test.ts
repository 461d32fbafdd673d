import { ApiError } from '@/services/http/apiError';
import { needsSubscription } from './joinFailure';
import { classShareText } from './shareClass';

describe('needsSubscription', () => {
  it.each([
    ['the server\'s code on a 403', new ApiError('Refusé', 403, { code: 'subscription_required' }), true],
    ['a message that names a subscription', new ApiError('An active subscription is needed', 400), true],
    ['a full class', new ApiError('This class is full.', 409, { code: 'class_full' }), false],
    ['the code on another status', new ApiError('Refusé', 409, { code: 'subscription_required' }), false],
    ['something that is no error record', new Error('subscription'), false],
  ])('%s: %s', (_name, error, expected) => {
    expect(needsSubscription(error)).toBe(expected);
  });
});

describe('classShareText', () => {
  it('puts the class address on its own line, whatever the base address ends with', () => {
    expect(classShareText('Jiu-jitsu midi', 'https://app.matwise.example/', 9)).toBe(
      'Jiu-jitsu midi\nhttps://app.matwise.example/course-modal?id=9',
    );
  });
});
