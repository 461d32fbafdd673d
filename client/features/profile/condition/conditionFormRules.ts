// What the condition form reads from its address and what it sends back.
import { CONDITION_DESCRIPTION_MAX, isCondition, type Condition } from './conditions';

export interface ConditionFormParams {
  userId: number | null;
  condition: Condition | null;
  description: string;
}

/** Longer texts are cut rather than refused: the counter already shows the limit. */
export function clampConditionDescription(text: string): string {
  return text.length > CONDITION_DESCRIPTION_MAX ? text.slice(0, CONDITION_DESCRIPTION_MAX) : text;
}

/** The description as saved: trimmed, and none at all when only blanks were typed. */
export function conditionDescriptionForSave(text: string): string | null {
  const trimmed = clampConditionDescription(text).trim();
  return trimmed === '' ? null : trimmed;
}

/** The values the opener passed; an unknown condition code counts as none chosen yet. */
export function readConditionFormParams(params: URLSearchParams): ConditionFormParams {
  const id = Number.parseInt(params.get('userId') ?? '', 10);
  const condition = params.get('currentCondition');
  return {
    userId: Number.isInteger(id) && id > 0 ? id : null,
    condition: isCondition(condition) ? condition : null,
    description: clampConditionDescription(params.get('currentDescription') ?? ''),
  };
}
