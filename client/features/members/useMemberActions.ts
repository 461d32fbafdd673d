import { useCallback } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { Alert } from '@/components/ui/alert/alertStore';
import { Toast } from '@/components/ui/toast/toastStore';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useMembershipAction, type MembershipAction } from './queries';
import { entryIn, type Member } from './types';

/** Pause between the two exclusion dialogs, so the first is gone before the second opens. */
const SECOND_CONFIRM_DELAY_MS = 100;

function confirm(title: string, message: string, cancel: string, ok: string, destructive: boolean): Promise<boolean> {
  return new Promise((resolve) =>
    Alert.alert(title, message, [
      { text: cancel, style: 'cancel', onPress: () => resolve(false) },
      { text: ok, style: destructive ? 'destructive' : 'default', onPress: () => resolve(true) },
    ]),
  );
}

const pause = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/**
 * The membership actions on a member, each behind its confirmation; the
 * outcome is a toast on the owner's screen, an alert elsewhere.
 */
export function useMemberActions(academyId: number | null, feedback: 'toast' | 'alert') {
  const { t } = useTranslation(['members', 'common']);
  const navigate = useNavigate();
  const mutation = useMembershipAction(academyId ?? 0);

  const report = useCallback(
    (ok: boolean, text: string) => {
      if (feedback === 'toast') Toast.show({ type: ok ? 'success' : 'error', message: text });
      else if (!ok) Alert.alert(t('actions.errorTitle'), text);
      else Toast.show({ type: 'success', message: text });
    },
    [feedback, t],
  );

  const run = useCallback(
    async (action: MembershipAction, member: Member) => {
      const names = { firstName: member.firstName, lastName: member.lastName };
      try {
        await mutation.mutateAsync({ action, userId: member.id });
        if (action === 'exclude') void track(AnalyticsEvents.USER_DELETED_BY_OWNER, { user_id: member.id });
        report(true, t(`actions.${action}.done`, names));
      } catch {
        report(false, t(`actions.${action}.failed`, names));
      }
    },
    [mutation, report, t],
  );

  const validate = useCallback(
    async (member: Member) => {
      const names = { firstName: member.firstName, lastName: member.lastName };
      if (await confirm(t('actions.validate.title'), t('actions.validate.message', names), t('common:buttons.cancel'), t('actions.validate.confirm'), false))
        await run('validate', member);
    },
    [run, t],
  );

  const block = useCallback(
    async (member: Member) => {
      const names = { firstName: member.firstName, lastName: member.lastName };
      if (await confirm(t('actions.block.title'), t('actions.block.message', names), t('common:buttons.cancel'), t('actions.block.confirm'), true))
        await run('block', member);
    },
    [run, t],
  );

  const exclude = useCallback(
    async (member: Member) => {
      const names = { firstName: member.firstName, lastName: member.lastName };
      const first = await confirm(t('actions.exclude.title'), t('actions.exclude.message', names), t('common:buttons.cancel'), t('actions.exclude.continue'), false);
      if (!first) return;
      await pause(SECOND_CONFIRM_DELAY_MS);
      const second = await confirm(t('actions.exclude.finalTitle'), t('actions.exclude.finalMessage', names), t('actions.exclude.no'), t('actions.exclude.yes'), true);
      if (second) await run('exclude', member);
    },
    [run, t],
  );

  const changeRole = useCallback(
    (member: Member) => {
      const entry = entryIn(member, academyId);
      const params = new URLSearchParams({
        userId: String(member.id),
        currentRole: entry?.role || 'Student',
        userName: [member.firstName, member.lastName].filter(Boolean).join(' '),
      });
      navigate(`/role-selector?${params}`);
    },
    [academyId, navigate],
  );

  return { validate, block, exclude, changeRole };
}
