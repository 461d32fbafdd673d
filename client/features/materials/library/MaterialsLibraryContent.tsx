import { useMemo, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import {
  createOutline,
  documentTextOutline,
  ellipsisVertical,
  linkOutline,
  logoYoutube,
  pricetagsOutline,
  refreshOutline,
  star,
  swapVerticalOutline,
  trashOutline,
} from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { IconButton } from '@/components/ui/IconButton';
import { EmptyState, ErrorState, ListSkeleton } from '@/components/ui/list/ListStates';
import { DataTable, type Column } from '@/components/ui/table/DataTable';
import { compareText, nextSort, type SortState } from '@/components/ui/table/sorting';
import { useResponsiveLayout } from '@/hooks/layout/useResponsiveLayout';
import { useSupportsStore, useTagSelectorStore, type ContentTypeFilter } from '../stores';
import { patternDate, shortDate } from '../format';
import type { Material } from '../types';
import { SortSheet } from './SortSheet';
import { tagLabelsOf, useSupportsMaterials } from './filtering';
import { useDeleteMaterialAction } from './useDeleteMaterialAction';
import shared from '../Materials.module.css';
import styles from './Library.module.css';

const CONTENT_TYPES: readonly ContentTypeFilter[] = ['all', 'has_video', 'has_web_link'];
type TableKey = 'title' | 'rating' | 'date';

export interface MaterialsLibraryContentProps {
  academyId: number;
  /** Where a material opens: the prefix, a slash and its id. */
  routePrefix: string;
  canManage: boolean;
  emptyText?: string;
}

/** The academy's library: search, filters, sort, and a table (wide) or cards (narrow). */
export function MaterialsLibraryContent({ academyId, routePrefix, canManage, emptyText }: MaterialsLibraryContentProps) {
  const { t, i18n } = useTranslation('materials');
  const navigate = useNavigate();
  const { isMobile } = useResponsiveLayout();
  const filters = useSupportsStore();
  const { materials, availableTags, totalCount, filteredCount, query } = useSupportsMaterials(
    academyId,
    filters.searchQuery,
    filters.selectedTags,
    filters.sortBy,
    filters.contentType,
  );
  const [sortOpen, setSortOpen] = useState(false);
  const [tableSort, setTableSort] = useState<SortState<TableKey> | null>(null);
  const askDelete = useDeleteMaterialAction(academyId);

  const filtering = filters.searchQuery.trim() !== '' || filters.selectedTags.length > 0 || filters.contentType !== 'all';
  const open = (material: Material) => navigate(`${routePrefix}/${material.id}`);
  const edit = (material: Material) => navigate(`/material-form?mode=edit&id=${material.id}`);

  const openTagSelector = () => {
    useTagSelectorStore.getState().open({
      availableTags,
      selectedTags: filters.selectedTags,
      onSelect: (labels) => useSupportsStore.getState().setSelectedTags(labels),
    });
    navigate('/tag-selector');
  };

  const tagCount = filters.selectedTags.length;
  const tagButtonText = tagCount === 0 ? t('library.tagsButton') : t('library.tagsChosen', { count: tagCount });

  const rows = useMemo(() => {
    if (!tableSort) return materials;
    const sign = tableSort.direction === 'asc' ? 1 : -1;
    const value = (m: Material) =>
      tableSort.key === 'rating' ? (m.average_rating ?? 0) : Date.parse(m.created_at) || 0;
    return [...materials].sort((a, b) =>
      tableSort.key === 'title' ? sign * compareText(a.title, b.title) : sign * (value(a) - value(b)),
    );
  }, [materials, tableSort]);

  const columns: Column<Material, TableKey>[] = [
    {
      id: 'title',
      title: t('library.columns.title'),
      sortKey: 'title',
      cell: (m) => (
        <span className={styles.titleCell}>
          <MaterialKindIcon material={m} />
          <span>{m.title}</span>
        </span>
      ),
    },
    {
      id: 'tags',
      title: t('library.columns.tags'),
      cell: (m) => {
        const labels = tagLabelsOf(m);
        if (labels.length === 0) return '-';
        return (
          <span className={shared.pills}>
            {labels.slice(0, 3).map((label) => (
              <span key={label} className={shared.pill}>
                {label}
              </span>
            ))}
            {labels.length > 3 ? <span className={shared.muted}>+{labels.length - 3}</span> : null}
          </span>
        );
      },
    },
    {
      id: 'rating',
      title: t('library.columns.rating'),
      sortKey: 'rating',
      cell: (m) =>
        typeof m.average_rating === 'number' ? (
          <span className={styles.rating}>
            <Icon icon={star} size={14} color="#FFB800" />
            {m.average_rating.toFixed(1)}
          </span>
        ) : (
          '-'
        ),
    },
    { id: 'date', title: t('library.columns.date'), sortKey: 'date', cell: (m) => patternDate(m.created_at, 'dd MMM yyyy') || '-' },
    {
      id: 'menu',
      title: '',
      align: 'end',
      width: '56px',
      cell: (m) => (
        <RowMenu
          label={t('library.rowMenu', { title: m.title })}
          entries={[
            { label: t('library.open'), onPress: () => open(m) },
            ...(canManage
              ? [
                  { label: t('library.edit'), onPress: () => edit(m) },
                  { label: t('library.delete'), onPress: () => askDelete(m), destructive: true },
                ]
              : []),
          ]}
        />
      ),
    },
  ];

  let body;
  if (query.data === undefined) body = query.isError ? <ErrorState error={query.error} onRetry={() => void query.refetch()} /> : <ListSkeleton />;
  else if (materials.length === 0)
    body = <EmptyState title={filtering ? t('library.noMatch') : (emptyText ?? t('library.empty'))} icon={documentTextOutline} />;
  else if (!isMobile)
    body = (
      <DataTable<Material, TableKey>
        label={t('library.tableLabel')}
        columns={columns}
        rows={rows}
        rowKey={(m) => m.id}
        onRowPress={open}
        sort={tableSort}
        onSort={(key) => setTableSort((current) => nextSort(current, key))}
      />
    );
  else
    body = (
      <ul className={shared.list}>
        {materials.map((m) => (
          <li key={m.id}>
            <MaterialCard
              material={m}
              language={i18n.language}
              onOpen={() => open(m)}
              onEdit={canManage ? () => edit(m) : undefined}
              onDelete={canManage ? () => askDelete(m) : undefined}
            />
          </li>
        ))}
      </ul>
    );

  return (
    <div className={styles.library}>
      <p className={shared.muted}>{t('library.count', { count: totalCount })}</p>
      <div className={styles.searchBar}>
        <input
          type="search"
          className={shared.search}
          aria-label={t('library.searchPlaceholder')}
          placeholder={t('library.searchPlaceholder')}
          value={filters.searchQuery}
          onChange={(event) => filters.setSearchQuery(event.target.value)}
        />
        <div className={styles.controls}>
          <div className={styles.segmented} role="radiogroup" aria-label={t('library.contentType')}>
            {CONTENT_TYPES.map((type) => (
              <button
                key={type}
                type="button"
                role="radio"
                aria-checked={filters.contentType === type}
                className={styles.segment}
                onClick={() => filters.setContentType(type)}
              >
                {t(`library.contentTypes.${type}`)}
              </button>
            ))}
          </div>
          <button type="button" className={styles.chip} onClick={() => setSortOpen(true)}>
            <Icon icon={swapVerticalOutline} size={16} />
            {t(`library.sortShort.${filters.sortBy}`)}
          </button>
          <button
            type="button"
            className={`${styles.chip} ${tagCount > 0 ? styles.chipActive : ''}`}
            disabled={availableTags.length === 0}
            onClick={openTagSelector}
          >
            <Icon icon={pricetagsOutline} size={16} />
            {tagButtonText}
          </button>
          {isMobile ? <IconButton icon={refreshOutline} size={20} label={t('library.refresh')} onPress={() => void query.refetch()} /> : null}
        </div>
      </div>
      {isMobile && filtering && filteredCount !== totalCount && query.data ? (
        <p className={shared.muted}>{t('library.filteredCount', { filtered: filteredCount, total: totalCount })}</p>
      ) : null}
      {body}
      {sortOpen ? <SortSheet value={filters.sortBy} onChoose={filters.setSortBy} onClose={() => setSortOpen(false)} /> : null}
    </div>
  );
}

export function MaterialKindIcon({ material }: { material: Pick<Material, 'youtube_link' | 'web_link'> }) {
  if (material.youtube_link) return <Icon icon={logoYoutube} size={18} color="#FF0000" />;
  if (material.web_link) return <Icon icon={linkOutline} size={18} color="var(--color-primary)" />;
  return <Icon icon={documentTextOutline} size={18} color="var(--color-textSecondary)" />;
}

interface MenuEntry {
  label: string;
  onPress: () => void;
  destructive?: boolean;
}

function RowMenu({ label, entries }: { label: string; entries: MenuEntry[] }) {
  const [open, setOpen] = useState(false);
  return (
    // The row opens the material on click: the menu keeps its clicks to itself.
    <div className={styles.menuAnchor} onClick={(event) => event.stopPropagation()} onKeyDown={(event) => event.stopPropagation()}>
      <IconButton icon={ellipsisVertical} size={18} label={label} onPress={() => setOpen((value) => !value)} />
      {open ? (
        <>
          <div className={styles.menuBackdrop} onClick={() => setOpen(false)} />
          <div className={styles.menu} role="menu" aria-label={label}>
            {entries.map((entry) => (
              <button
                key={entry.label}
                type="button"
                role="menuitem"
                className={`${styles.menuItem} ${entry.destructive ? shared.danger : ''}`}
                onClick={() => {
                  setOpen(false);
                  entry.onPress();
                }}
              >
                {entry.label}
              </button>
            ))}
          </div>
        </>
      ) : null}
    </div>
  );
}

function MaterialCard({
  material,
  language,
  onOpen,
  onEdit,
  onDelete,
}: {
  material: Material;
  language: string;
  onOpen: () => void;
  onEdit?: () => void;
  onDelete?: () => void;
}) {
  const { t } = useTranslation('materials');
  const labels = tagLabelsOf(material);
  return (
    <article className={styles.card}>
      <button type="button" className={styles.cardMain} onClick={onOpen}>
        <span className={styles.cardTitle}>{material.title}</span>
        {labels.length > 0 ? (
          <span className={shared.muted}>
            {labels.slice(0, 3).join(', ')}
            {labels.length > 3 ? '...' : ''}
          </span>
        ) : null}
        <span className={styles.cardMeta}>
          <span>{shortDate(material.created_at, language)}</span>
          {material.youtube_link ? <Icon icon={logoYoutube} size={16} color="#FF0000" /> : null}
          {material.web_link ? <Icon icon={linkOutline} size={16} /> : null}
        </span>
      </button>
      {onEdit || onDelete ? (
        <div className={styles.cardActions}>
          {onEdit ? (
            <button type="button" className={shared.action} onClick={onEdit}>
              <Icon icon={createOutline} size={16} />
              {t('library.edit')}
            </button>
          ) : null}
          {onDelete ? (
            <button type="button" className={`${shared.action} ${shared.danger}`} onClick={onDelete}>
              <Icon icon={trashOutline} size={16} />
              {t('library.delete')}
            </button>
          ) : null}
        </div>
      ) : null}
    </article>
  );
}
