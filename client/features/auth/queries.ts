import { useMutation, useQuery, useQueryClient } from '@tanstack/react-query';
import { mfaApi } from './api';
import { authKeys } from './keys';
import type { MfaChangeRequest } from './types';

const MFA_STATUS_FRESH_MS = 300_000;

export function useMfaStatus() {
  return useQuery({
    queryKey: authKeys.mfaStatus(),
    queryFn: mfaApi.getStatus,
    staleTime: MFA_STATUS_FRESH_MS,
  });
}

export function useMfaSetup() {
  return useMutation({ mutationFn: mfaApi.setup });
}

export function useVerifyMfaSetup() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (request: MfaChangeRequest) => mfaApi.verifySetup(request),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: authKeys.mfaStatus() }),
  });
}

export function useDisableMfa() {
  const queryClient = useQueryClient();
  return useMutation({
    mutationFn: (request: MfaChangeRequest) => mfaApi.disable(request),
    onSuccess: () => queryClient.invalidateQueries({ queryKey: authKeys.mfaStatus() }),
  });
}
