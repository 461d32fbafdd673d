import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { Button } from '@/components/ui/Button';
import { ListView } from '@/components/ui/list/ListView';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useProfessorSelectorStore } from '@/stores/professorSelectorStore';
import { MemberAvatar } from './MemberAvatar';
import { matchesName } from './nameSearch';
import { useAcademyUsersCall } from './queries';
import { entryIn, fullName, roleKeyOf, type Member } from './types';
import styles from './Members.module.css';

const ALL_MEMBERS = { limit: 999 };

/** Picks a professor among the academy's members: `?currentProfessorId=&allowClear=`. */
export function ProfessorSelectorScreen() {
  const { t } = useTranslation(['members', 'common']);
  const dismiss = useDismiss();
  const [params] = useSearchParams();
  const currentId = Number(params.get('currentProfessorId')) || null;
  const allowClear = params.get('allowClear') === 'true';
  const academyId = useActiveAcademyId();
  const query = useAcademyUsersCall(academyId, ALL_MEMBERS);
  const [search, setSearch] = useState('');

  const members = useMemo(() => {
    const found = (query.data?.data ?? []).filter((member) => matchesName(member, search));
    const current = found.filter((member) => member.id === currentId);
    return [...current, ...found.filter((member) => member.id !== currentId)];
  }, [query.data, search, currentId]);

  const choose = (professorId: number | null) => {
    useProfessorSelectorStore.getState().onSelect?.(professorId);
    dismiss();
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('selectors.professorTitle')} />
      <div className={`${styles.body} ${styles.narrow}`}>
        <ListView<Member>
          header={
            <>
              <input className={styles.search} type="search" value={search} placeholder={t('list.searchPlaceholder')} aria-label={t('list.searchPlaceholder')} onChange={(event) => setSearch(event.target.value)} />
              {allowClear ? <Button title={t('selectors.noProfessor')} variant="secondary" onClick={() => choose(null)} /> : null}
            </>
          }
          items={query.data ? members : undefined}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          empty={{ title: t('list.emptyTitle'), message: t('list.emptyMessage') }}
          keyOf={(member) => member.id}
          renderItem={(member) => (
            <button type="button" className={`${styles.row} ${styles.rowMain}`} aria-current={member.id === currentId} onClick={() => choose(member.id)}>
              <MemberAvatar member={member} />
              <span className={styles.grow}>
                <span className={styles.name}>{fullName(member)}</span>
                <span className={styles.muted}>{t(`roles.${roleKeyOf(entryIn(member, academyId)?.role ?? member.role)}`)}</span>
              </span>
              {member.id === currentId ? <span className={styles.check}>✓</span> : null}
            </button>
          )}
        />
      </div>
    </div>
  );
}
