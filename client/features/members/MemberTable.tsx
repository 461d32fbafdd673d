import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { DataTable, type Column } from '@/components/ui/table/DataTable';
import { nextSort } from '@/components/ui/table/sorting';
import { UserRoleStatus } from '@/features/academies/types';
import { BeltText } from './BeltText';
import type { OrderBy, UserFilters } from './filters';
import { MemberAvatar } from './MemberAvatar';
import { MemberBadges } from './MemberBadges';
import { ageOf, entryIn, fullName, roleKeyOf, type Member } from './types';
import styles from './Members.module.css';

type SortKey = Extract<OrderBy, 'firstName' | 'birthday' | 'grade'>;

interface Props {
  members: readonly Member[];
  academyId: number | null;
  filters: UserFilters;
  onSort: (orderBy: OrderBy, orderDir: 'asc' | 'desc') => void;
  onOpen: (member: Member) => void;
  renderActions: (member: Member) => ReactNode;
  label: string;
}

/** The member list on wide windows, sorted by the server on name, age or belt. */
export function MemberTable({ members, academyId, filters, onSort, onOpen, renderActions, label }: Props) {
  const { t } = useTranslation('members');
  const sortable: readonly OrderBy[] = ['firstName', 'birthday', 'grade'];
  const sort = sortable.includes(filters.orderBy) ? { key: filters.orderBy as SortKey, direction: filters.orderDir } : null;

  const columns: Column<Member, SortKey>[] = [
    {
      id: 'user',
      title: t('table.user'),
      sortKey: 'firstName',
      cell: (member) => (
        <span className={styles.toolbar}>
          <MemberAvatar member={member} />
          <span className={styles.name}>{fullName(member)}</span>
        </span>
      ),
    },
    {
      id: 'email',
      title: t('table.email'),
      cell: (member) => (
        <span className={styles.emailCell} title={member.email || undefined}>
          {member.email || '-'}
        </span>
      ),
    },
    { id: 'age', title: t('table.age'), sortKey: 'birthday', cell: (member) => ageOf(member.birthday) ?? '-' },
    { id: 'gender', title: t('table.gender'), cell: (member) => (member.gender ? t(`gender.${member.gender}`) : '-') },
    { id: 'role', title: t('table.role'), cell: (member) => t(`roles.${roleKeyOf(entryIn(member, academyId)?.role ?? member.role)}`) },
    { id: 'belt', title: t('table.belt'), sortKey: 'grade', cell: (member) => (member.beltColor ? <BeltText code={member.beltColor} /> : '-') },
    { id: 'weight', title: t('table.weight'), cell: (member) => member.weightCategory || '-' },
    { id: 'sub', title: t('table.subscription'), align: 'center', cell: (member) => (member.hasActiveSubscription ? <span className={styles.check}>✓</span> : null) },
    {
      id: 'status',
      title: t('table.status'),
      cell: (member) => {
        const status = entryIn(member, academyId)?.status;
        return status === UserRoleStatus.Validated ? t('status.validated') : <MemberBadges status={status} />;
      },
    },
    { id: 'actions', title: t('table.actions'), align: 'end', cell: (member) => renderActions(member) },
  ];

  return (
    <DataTable<Member, SortKey>
      label={label}
      columns={columns}
      rows={members}
      rowKey={(member) => member.id}
      onRowPress={onOpen}
      sort={sort}
      onSort={(key) => {
        const next = nextSort(sort, key);
        onSort(next.key, next.direction);
      }}
    />
  );
}
