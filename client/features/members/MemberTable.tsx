import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { arrowDownOutline, arrowUpOutline } from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { BeltText } from './BeltText';
import type { OrderBy, UserFilters } from './filters';
import { MemberAvatar } from './MemberAvatar';
import { MemberBadges } from './MemberBadges';
import { ageOf, entryIn, fullName, roleKeyOf, type Member } from './types';
import styles from './Members.module.css';

interface Props {
  members: readonly Member[];
  academyId: number | null;
  filters: UserFilters;
  onSort: (orderBy: OrderBy, orderDir: 'asc' | 'desc') => void;
  onOpen: (member: Member) => void;
  renderActions: (member: Member) => ReactNode;
}

/** The member list on wide windows, sortable by name, age and belt. */
export function MemberTable({ members, academyId, filters, onSort, onOpen, renderActions }: Props) {
  const { t } = useTranslation('members');

  const sortable = (column: OrderBy, label: string) => {
    const sorted = filters.orderBy === column;
    const toggle = () => onSort(column, sorted && filters.orderDir === 'asc' ? 'desc' : 'asc');
    return (
      <th aria-sort={sorted ? (filters.orderDir === 'asc' ? 'ascending' : 'descending') : 'none'}>
        <button type="button" className={styles.sortButton} onClick={toggle}>
          {label}
          {sorted ? <Icon icon={filters.orderDir === 'asc' ? arrowUpOutline : arrowDownOutline} size={14} /> : null}
        </button>
      </th>
    );
  };

  return (
    <div className={styles.tableWrap}>
      <table className={styles.table}>
        <thead>
          <tr>
            {sortable('firstName', t('table.user'))}
            <th>{t('table.email')}</th>
            {sortable('birthday', t('table.age'))}
            <th>{t('table.gender')}</th>
            <th>{t('table.role')}</th>
            {sortable('grade', t('table.belt'))}
            <th>{t('table.weight')}</th>
            <th>{t('table.subscription')}</th>
            <th>{t('table.status')}</th>
            <th aria-label={t('table.actions')} />
          </tr>
        </thead>
        <tbody>
          {members.map((member) => {
            const entry = entryIn(member, academyId);
            const age = ageOf(member.birthday);
            return (
              <tr key={member.id} onClick={() => onOpen(member)} data-testid="member-row">
                <td>
                  <span className={styles.toolbar}>
                    <MemberAvatar firstName={member.firstName} lastName={member.lastName} url={member.profilePictureUrl} />
                    <span className={styles.name}>{fullName(member)}</span>
                  </span>
                </td>
                <td className={styles.emailCell} title={member.email || undefined}>{member.email || '-'}</td>
                <td>{age === null ? '-' : age}</td>
                <td>{member.gender ? t(`gender.${member.gender}`) : '-'}</td>
                <td>{t(`roles.${roleKeyOf(entry?.role ?? member.role)}`)}</td>
                <td>{member.beltColor ? <BeltText code={member.beltColor} /> : '-'}</td>
                <td>{member.weightCategory || '-'}</td>
                <td>{member.hasActiveSubscription ? <span className={styles.check}>✓</span> : null}</td>
                <td>
                  {entry?.status ? <MemberBadges status={entry.status} /> : null}
                  {entry?.status === 'validated' ? t('status.validated') : null}
                </td>
                <td>{renderActions(member)}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
    </div>
  );
}
