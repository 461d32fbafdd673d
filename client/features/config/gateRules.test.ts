import type { ServiceConfig } from './types';
import { applyServiceConfig, INITIAL_GATE_STATE, isCheckDue, type GateState } from './gateRules';

const CURRENT = '1.0.9';

function record(overrides: Partial<ServiceConfig> = {}): ServiceConfig {
  return {
    maintenance: false,
    maintenanceMessage: null,
    androidAppLastVersion: '1.0.9',
    androidAppLastMandatoryVersion: '1.0.0',
    ...overrides,
  };
}

const showing = (screens: Partial<GateState>): GateState => ({ ...INITIAL_GATE_STATE, ...screens });

describe('applyServiceConfig', () => {
  it.each<[string, GateState, ServiceConfig, Partial<GateState>]>([
    [
      'maintenance with an empty message leaves the message for the default text',
      INITIAL_GATE_STATE,
      record({ maintenance: true, maintenanceMessage: '' }),
      { maintenanceVisible: true, maintenanceMessage: null },
    ],
    [
      'maintenance wins over both update screens',
      showing({ mandatoryVisible: true, optionalVisible: true, optionalOffered: true }),
      record({ maintenance: true, maintenanceMessage: 'Back at 10:00', androidAppLastMandatoryVersion: '2.0.0' }),
      { maintenanceVisible: true, maintenanceMessage: 'Back at 10:00', mandatoryVisible: false, optionalVisible: false },
    ],
    [
      'a mandatory version above the client (numerically) blocks it',
      showing({ maintenanceVisible: true, optionalVisible: true }),
      record({ androidAppLastMandatoryVersion: '1.0.10', androidAppLastVersion: '1.0.10' }),
      { maintenanceVisible: false, mandatoryVisible: true, optionalVisible: false },
    ],
    [
      'a mandatory version equal to the client does not block it',
      showing({ mandatoryVisible: true }),
      record({ androidAppLastMandatoryVersion: '1.0.9' }),
      { mandatoryVisible: false, optionalVisible: false },
    ],
    [
      'a newer optional version is offered and remembered',
      INITIAL_GATE_STATE,
      record({ androidAppLastVersion: '1.1.0' }),
      { optionalVisible: true, optionalOffered: true },
    ],
    [
      'a newer optional version is not offered twice in one run',
      showing({ optionalOffered: true }),
      record({ androidAppLastVersion: '1.1.0' }),
      { optionalVisible: false, optionalOffered: true },
    ],
    [
      'a missing mandatory field takes maintenance down and changes no update screen',
      showing({ maintenanceVisible: true, optionalVisible: true, optionalOffered: true }),
      record({ androidAppLastMandatoryVersion: undefined }),
      { maintenanceVisible: false, optionalVisible: true },
    ],
    [
      'a newest version that is not text still hides the mandatory screen',
      showing({ mandatoryVisible: true }),
      record({ androidAppLastVersion: 110 as unknown as string }),
      { mandatoryVisible: false, optionalVisible: false, optionalOffered: false },
    ],
  ])('%s', (_name, before, config, expected) => {
    expect(applyServiceConfig(before, config, CURRENT)).toEqual({ ...before, ...expected });
  });
});

describe('isCheckDue', () => {
  const now = Date.parse('2025-05-01T12:00:00.000Z');
  it.each([
    ['never checked', null, true],
    ['checked 59 s ago', '2025-05-01T11:59:01.000Z', false],
    ['checked exactly a minute ago', '2025-05-01T11:59:00.000Z', true],
    ['an unreadable stored value', 'yesterday', true],
  ])('%s', (_name, stored, due) => {
    expect(isCheckDue(stored, now)).toBe(due);
  });
});
