import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { banOutline, checkmarkCircleOutline, informationCircleOutline, personRemoveOutline, swapHorizontalOutline } from 'ionicons/icons';
import { IconButton } from '@/components/ui/IconButton';
import type { MemberActions } from './memberRules';
import type { Member } from './types';
import type { useMemberActions } from './useMemberActions';
import styles from './Members.module.css';

interface Props {
  member: Member;
  allowed: MemberActions;
  run: ReturnType<typeof useMemberActions>;
}

/** The actions the viewer may take on one member. */
export function MemberActionButtons({ member, allowed, run }: Props) {
  const { t } = useTranslation('members');
  const navigate = useNavigate();
  return (
    // The row around opens the member on a click or a key; the buttons keep theirs.
    <div className={styles.actions} onClick={(event) => event.stopPropagation()} onKeyDown={(event) => event.stopPropagation()}>
      <IconButton icon={informationCircleOutline} size={22} color="var(--color-textSecondary)" label={t('actions.details')} onPress={() => navigate(`/users/${member.id}`)} />
      {allowed.validate ? (
        <IconButton icon={checkmarkCircleOutline} size={22} color="var(--color-success)" label={t('actions.validate.label')} onPress={() => void run.validate(member)} />
      ) : null}
      {allowed.changeRole ? (
        <IconButton icon={swapHorizontalOutline} size={22} color="var(--color-primary)" label={t('actions.changeRole')} onPress={() => run.changeRole(member)} />
      ) : null}
      {allowed.block ? (
        <IconButton icon={banOutline} size={22} color="var(--color-warning)" label={t('actions.block.label')} onPress={() => void run.block(member)} />
      ) : null}
      {allowed.exclude ? (
        <IconButton icon={personRemoveOutline} size={22} color="var(--color-error)" label={t('actions.exclude.label')} onPress={() => void run.exclude(member)} />
      ) : null}
    </div>
  );
}
