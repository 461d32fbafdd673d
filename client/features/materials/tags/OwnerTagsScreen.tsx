import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { addOutline, createOutline, eyeOffOutline, reorderThreeOutline, swapVerticalOutline, trashOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { DetailHeader } from '@/components/ui/DetailHeader';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import { ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { StickyButton } from '@/components/ui/StickyButton';
import { DataTable, type Column } from '@/components/ui/table/DataTable';
import { nextSort, type SortState } from '@/components/ui/table/sorting';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { useActiveAcademyId } from '@/features/profile/useRoles';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { AnalyticsEvents, track } from '@/services/analytics';
import { patternDate } from '../format';
import { NoAcademyMessage } from '../NoAcademyMessage';
import { useDeleteTag, useMaterialTags } from '../queries';
import type { Tag } from '../types';
import { useCollapseSideNavigation } from '../useCollapseSideNavigation';
import { byCustomOrder, byLabel, compareTags, isAcademyTag, isActiveTag, matchesTagQuery, moveItem, type TagColumn } from './tagRules';
import { useSaveTagOrder } from './useSaveTagOrder';
import shared from '../Materials.module.css';
import styles from './Tags.module.css';

/** The managers' tags: their own, editable and ordered, and the platform's, read only. */
export function OwnerTagsScreen() {
  const academyId = useActiveAcademyId();
  useCollapseSideNavigation();
  if (academyId === null) return <NoAcademyMessage />;
  return <OwnerTags academyId={academyId} />;
}

function editHref(tag: Tag): string {
  const query = new URLSearchParams({
    id: String(tag.id),
    label: tag.label,
    name: tag.name ?? '',
    color: tag.color ?? '',
    is_active: String(isActiveTag(tag)),
  });
  return `/tag-form?${query.toString()}`;
}

function OwnerTags({ academyId }: { academyId: number }) {
  const { t } = useTranslation(['materials', 'common']);
  const navigate = useNavigate();
  const { isMobile } = useResponsiveLayout();
  const query = useMaterialTags(academyId, true);
  const remove = useDeleteTag(academyId);
  const order = useSaveTagOrder(academyId);
  const [search, setSearch] = useState('');
  const [customOrder, setCustomOrder] = useState(false);
  const [tableSort, setTableSort] = useState<SortState<TagColumn>>({ key: 'order', direction: 'asc' });
  const [reordering, setReordering] = useState<Tag[] | null>(null);

  const all = useMemo(() => query.data ?? [], [query.data]);
  const academyTags = useMemo(() => all.filter(isAcademyTag), [all]);
  const systemTags = useMemo(() => all.filter((tag) => !isAcademyTag(tag)).filter((tag) => matchesTagQuery(tag, search)).sort(byLabel), [all, search]);
  const shownAcademy = useMemo(() => {
    const list = academyTags.filter((tag) => matchesTagQuery(tag, search));
    if (isMobile) return list.sort(customOrder ? byCustomOrder : byLabel);
    const sign = tableSort.direction === 'asc' ? 1 : -1;
    return list.sort((a, b) => sign * compareTags(a, b, tableSort.key));
  }, [academyTags, search, isMobile, customOrder, tableSort]);

  const create = () => navigate('/tag-form');
  const askDelete = (tag: Tag) =>
    Alert.alert(t('tags.deleteTitle'), t('tags.deleteMessage'), [
      { text: t('common:buttons.cancel'), style: 'cancel' },
      {
        text: t('common:buttons.delete'),
        style: 'destructive',
        onPress: () =>
          remove.mutate(tag.id, {
            onSuccess: () => {
              void track(AnalyticsEvents.TAG_DELETED, { tag_id: tag.id });
              Alert.alert(t('common:toast.success'), t('tags.deleted'), [{ text: t('common:buttons.ok') }]);
            },
            onError: (failure) => Alert.alert(t('common:toast.error'), errorMessageOr(failure, t('tags.deleteFailed')), [{ text: t('common:buttons.ok') }]),
          }),
      },
    ]);

  const startReorder = () => setReordering([...shownAcademy]);
  const saveOrder = async () => {
    if (!reordering) return;
    const ok = await order.save(reordering);
    if (ok) setReordering(null);
    else Alert.alert(t('common:toast.error'), t('tags.reorderFailed'), [{ text: t('common:buttons.ok') }]);
  };

  const rowActions = (tag: Tag) => (
    <span className={shared.row}>
      <IconButton icon={createOutline} size={18} label={t('tags.edit', { label: tag.label })} onPress={() => navigate(editHref(tag))} />
      <IconButton icon={trashOutline} size={18} color="var(--color-error)" label={t('tags.delete', { label: tag.label })} onPress={() => askDelete(tag)} />
    </span>
  );

  const columns: Column<Tag, TagColumn>[] = [
    { id: 'order', title: t('tags.columns.order'), sortKey: 'order', width: '80px', cell: (tag) => (typeof tag.display_order === 'number' ? tag.display_order : '-') },
    { id: 'label', title: t('tags.columns.tag'), sortKey: 'label', cell: (tag) => <TagName tag={tag} /> },
    { id: 'color', title: t('tags.columns.color'), sortKey: 'color', cell: (tag) => tag.color ?? '-' },
    { id: 'status', title: t('tags.columns.status'), sortKey: 'status', cell: (tag) => (isActiveTag(tag) ? t('tags.active') : t('tags.inactive')) },
    { id: 'created', title: t('tags.columns.created'), sortKey: 'created', cell: (tag) => patternDate(tag.created_at, 'dd MMM yyyy') || '-' },
    { id: 'updated', title: t('tags.columns.updated'), sortKey: 'updated', cell: (tag) => patternDate(tag.updated_at, 'dd MMM yyyy') || '-' },
    { id: 'actions', title: '', align: 'end', cell: rowActions },
  ];

  let body;
  if (query.data === undefined) body = query.isError ? <ErrorState error={query.error} onRetry={() => void query.refetch()} /> : <ListSkeleton />;
  else if (reordering)
    body = <ReorderList tags={reordering} onChange={setReordering} />;
  else
    body = (
      <>
        {isMobile ? (
          <>
            <button type="button" className={shared.action} onClick={() => setCustomOrder((value) => !value)}>
              <Icon icon={swapVerticalOutline} size={16} />
              {customOrder ? t('tags.orderCustom') : t('tags.orderAlphabetical')}
            </button>
            <ul className={shared.list}>
              {shownAcademy.map((tag) => (
                <li key={tag.id} className={`${styles.tagRow} ${isActiveTag(tag) ? '' : styles.inactive}`}>
                  <TagName tag={tag} />
                  {rowActions(tag)}
                </li>
              ))}
            </ul>
          </>
        ) : (
          <DataTable<Tag, TagColumn>
            label={t('tags.title')}
            columns={columns}
            rows={shownAcademy}
            rowKey={(tag) => tag.id}
            sort={tableSort}
            onSort={(key) => setTableSort((current) => nextSort(current, key))}
          />
        )}
        {systemTags.length > 0 ? (
          <>
            <h2 className={shared.sectionTitle}>{t('tagBrowse.systemTags')}</h2>
            <ul className={shared.list}>
              {systemTags.map((tag) => (
                <li key={tag.id} className={styles.tagRow}>
                  <TagName tag={tag} />
                </li>
              ))}
            </ul>
          </>
        ) : null}
      </>
    );

  const headerRight = reordering ? (
    <Button title={t('tags.saveOrder')} size="small" loading={order.saving} onClick={() => void saveOrder()} />
  ) : (
    <span className={shared.row}>
      <Button title={t('tags.reorder')} size="small" variant="secondary" leftIcon={reorderThreeOutline} disabled={academyTags.length < 2} onClick={startReorder} />
      {!isMobile ? <Button title={t('tags.new')} size="small" leftIcon={addOutline} onClick={create} /> : null}
    </span>
  );

  return (
    <div className={shared.screen}>
      <DetailHeader
        title={t('tags.title')}
        hideBackOnWide={!reordering}
        fullWidth
        onBack={reordering ? () => setReordering(null) : undefined}
        rightElement={headerRight}
      />
      <div className={shared.wideBody}>
        <p className={shared.muted}>{t('tags.count', { count: all.length })}</p>
        {!reordering ? (
          <input
            type="search"
            className={shared.search}
            aria-label={t('tagBrowse.searchPlaceholder')}
            placeholder={t('tagBrowse.searchPlaceholder')}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
        ) : null}
        {body}
      </div>
      {isMobile && !reordering ? <StickyButton title={t('tags.new')} onPress={create} /> : null}
    </div>
  );
}

function TagName({ tag }: { tag: Tag }) {
  const { t } = useTranslation('materials');
  return (
    <span className={`${shared.row} ${shared.grow}`}>
      {tag.color ? <span className={shared.dot} style={{ background: tag.color }} /> : null}
      <span className={isAcademyTag(tag) ? undefined : shared.secondaryText}>{tag.label}</span>
      {isActiveTag(tag) ? null : <Icon icon={eyeOffOutline} size={16} color="var(--color-textSecondary)" label={t('tags.inactive')} />}
    </span>
  );
}

/** Rows moved by dragging their handle, or with the arrow keys on the focused handle. */
function ReorderList({ tags, onChange }: { tags: Tag[]; onChange: (tags: Tag[]) => void }) {
  const { t } = useTranslation('materials');
  const [dragged, setDragged] = useState<number | null>(null);
  const [over, setOver] = useState<number | null>(null);
  return (
    <ul className={shared.list} aria-label={t('tags.reorder')}>
      {tags.map((tag, index) => (
        <li
          key={tag.id}
          draggable
          data-testid={`reorder-${tag.id}`}
          className={`${styles.tagRow} ${dragged === index ? styles.dragging : ''} ${over === index && dragged !== index ? styles.dropTarget : ''}`}
          onDragStart={(event) => {
            event.dataTransfer?.setData('text/plain', String(index));
            setDragged(index);
          }}
          onDragOver={(event) => {
            event.preventDefault();
            setOver(index);
          }}
          onDragEnd={() => {
            setDragged(null);
            setOver(null);
          }}
          onDrop={(event) => {
            event.preventDefault();
            if (dragged !== null) onChange(moveItem(tags, dragged, index));
            setDragged(null);
            setOver(null);
          }}
        >
          <button
            type="button"
            className={styles.handle}
            aria-label={t('tags.move', { label: tag.label })}
            onKeyDown={(event) => {
              if (event.key === 'ArrowUp' && index > 0) onChange(moveItem(tags, index, index - 1));
              if (event.key === 'ArrowDown' && index < tags.length - 1) onChange(moveItem(tags, index, index + 1));
            }}
          >
            <Icon icon={reorderThreeOutline} size={20} />
          </button>
          <TagName tag={tag} />
        </li>
      ))}
    </ul>
  );
}
