import { useEffect } from 'react';
import { useNavigate } from 'react-router';
import type { GateDecision } from '@/router/gates';
import { normalizeRoutePath } from '@/router/normalizeRoutePath';

/**
 * Carries out a group gate's decision: a redirect replaces the path (after
 * the draw, as navigation during render is not allowed). True when the
 * group's screens may be drawn.
 */
export function useGateRedirect(decision: GateDecision): boolean {
  const navigate = useNavigate();
  const redirectTo = decision.kind === 'redirect' ? decision.to : null;

  useEffect(() => {
    if (redirectTo) navigate(normalizeRoutePath(redirectTo), { replace: true });
  }, [redirectTo, navigate]);

  return decision.kind === 'render';
}
