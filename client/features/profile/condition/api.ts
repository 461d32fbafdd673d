import { apiClient } from '@/services/apiClient';
import { dataOf } from '@/services/http/envelope';

export interface UserCondition {
  condition: string | null;
  description: string | null;
}

export interface ConditionInput {
  condition: string;
  /** The trimmed text, or null when blank. */
  description: string | null;
}

export const userConditionApi = {
  getUserCondition: (userId: number) => dataOf<UserCondition | null>(apiClient.get(`/api/users/${userId}/condition`)),
  setUserCondition: (userId: number, data: ConditionInput) =>
    dataOf<UserCondition>(apiClient.put(`/api/users/${userId}/condition`, data)),
};
