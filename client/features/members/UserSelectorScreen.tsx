import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useSearchParams } from 'react-router';
import { ListView } from '@/components/ui/list/ListView';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { MemberAvatar } from './MemberAvatar';
import { memberPageSize } from './ordering';
import { useMemberList } from './queries';
import { fullName, type Member } from './types';
import styles from './Members.module.css';

/** Pause after closing, so the screen below is back before it hears of the choice. */
const HAND_BACK_DELAY_MS = 100;

/**
 * "Select a student": the owner's member list with a role filter. The choice
 * comes back as the `selectedUserId` and `selectedUserName` parameters of the
 * screen below.
 */
export function UserSelectorScreen() {
  const { t } = useTranslation(['members', 'common']);
  const navigate = useNavigate();
  const dismiss = useDismiss();
  const [params] = useSearchParams();
  const role = params.get('role') ?? undefined;
  const academyId = useActiveAcademyId();
  const { isDesktop } = useResponsiveLayout();
  const [search, setSearch] = useState('');
  const listParams = useMemo(() => ({ ...(role ? { role } : {}), ...(search.trim() ? { q: search.trim() } : {}) }), [role, search]);
  const { query, members } = useMemberList('owner', academyId, listParams, memberPageSize(isDesktop));

  const choose = (member: Member) => {
    dismiss();
    setTimeout(() => {
      const below = new URL(window.location.href);
      below.searchParams.set('selectedUserId', String(member.id));
      below.searchParams.set('selectedUserName', fullName(member));
      navigate(`${below.pathname}${below.search}`, { replace: true });
    }, HAND_BACK_DELAY_MS);
  };

  return (
    <div className={styles.screen}>
      <ModalHeader title={t('selectors.studentTitle')} />
      <div className={`${styles.body} ${styles.narrow}`}>
        <ListView<Member>
          header={<input className={styles.search} type="search" value={search} placeholder={t('list.searchPlaceholder')} aria-label={t('list.searchPlaceholder')} onChange={(event) => setSearch(event.target.value)} />}
          items={members}
          error={query.isError ? query.error : undefined}
          onRetry={() => void query.refetch()}
          hasMore={query.hasNextPage}
          isLoadingMore={query.isFetchingNextPage}
          onLoadMore={() => void query.fetchNextPage()}
          empty={{ title: t('list.emptyTitle'), message: t('list.emptyMessage') }}
          keyOf={(member) => member.id}
          renderItem={(member) => (
            <button type="button" className={`${styles.row} ${styles.rowMain}`} onClick={() => choose(member)}>
              <MemberAvatar member={member} />
              <span className={styles.name}>{fullName(member)}</span>
            </button>
          )}
        />
      </div>
    </div>
  );
}
