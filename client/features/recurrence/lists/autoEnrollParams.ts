import { useSearchParams } from 'react-router';
import { parseIdList } from '@/features/classes/pickers/enrollRules';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { parseCapacity } from './autoEnrollRules';

/** `?ruleId=&academyId=&ruleTitle=&maxCapacity=`, shared by the list and its selector. */
export function useAutoEnrollParams() {
  const [params] = useSearchParams();
  const activeAcademyId = useActiveAcademyId();
  const ruleId = parseIdList(params.get('ruleId'))[0] ?? null;
  const academyId = parseIdList(params.get('academyId'))[0] ?? activeAcademyId;
  return {
    ruleId,
    academyId,
    ruleTitle: params.get('ruleTitle')?.trim() || null,
    maxCapacity: parseCapacity(params.get('maxCapacity')),
    /** The same parameters, to open the other screen with. */
    search: params.toString(),
  };
}
