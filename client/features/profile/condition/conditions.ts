// The physical condition a user gives himself (how fit he is today), shown as
// a badge on his avatar. The order of CONDITION_OPTIONS is the display order.
import { bandage, batteryDead, batteryFull, batteryHalf, flash, medkit } from 'ionicons/icons';
import type { TFunction } from 'i18next';

export const CONDITION_OPTIONS = ['healthy', 'top_condition', 'tired', 'very_tired', 'injured', 'sick'] as const;
export type Condition = (typeof CONDITION_OPTIONS)[number];

export type ConditionColor = 'success' | 'primary' | 'warning' | 'error';

export interface ConditionConfig {
  value: Condition;
  /** An icon from `ionicons/icons`. */
  icon: string;
  color: ConditionColor;
  /** The message key of its label. */
  labelKey: string;
}

const CONFIG: Record<Condition, Omit<ConditionConfig, 'value' | 'labelKey'>> = {
  healthy: { icon: batteryFull, color: 'success' },
  top_condition: { icon: flash, color: 'primary' },
  tired: { icon: batteryHalf, color: 'warning' },
  very_tired: { icon: batteryDead, color: 'error' },
  injured: { icon: bandage, color: 'error' },
  sick: { icon: medkit, color: 'warning' },
};

export const CONDITION_DESCRIPTION_MAX = 500;

export function isCondition(value: unknown): value is Condition {
  return typeof value === 'string' && (CONDITION_OPTIONS as readonly string[]).includes(value);
}

/** The symbol, colour and label key of a condition; null for none or an unknown code. */
export function getConditionConfig(value: string | null | undefined): ConditionConfig | null {
  if (!isCondition(value)) return null;
  return { value, ...CONFIG[value], labelKey: `common:condition.values.${value}` };
}

export function getConditionLabel(value: string | null | undefined, t: TFunction): string {
  const config = getConditionConfig(value);
  return config ? t(config.labelKey) : '';
}

/** The CSS colour of a condition colour name. */
export function conditionCssColor(color: ConditionColor): string {
  return `var(--color-${color})`;
}

/** The address of the condition form for a user, with his current values. */
export function conditionFormHref(
  userId: number,
  condition: string | null | undefined,
  description: string | null | undefined,
): string {
  const params = new URLSearchParams({
    userId: String(userId),
    currentCondition: condition ?? '',
    currentDescription: description ?? '',
  });
  return `/condition-form?${params.toString()}`;
}
