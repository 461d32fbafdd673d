import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { checkbox, squareOutline } from 'ionicons/icons';
import { Alert } from '@/components/ui/alert/alertStore';
import { Button } from '@/components/ui/Button';
import { Icon } from '@/components/ui/Icon';
import { EmptyState } from '@/components/ui/list/ListStates';
import { useDismiss } from '@/components/ui/navigation';
import { useUpdateClass } from '@/features/classes/queries';
import { errorMessageOr } from '@/features/profile/photo/photoPrep';
import { AnalyticsEvents, track } from '@/services/analytics';
import { useAcademyMaterials, tagLabelsOf } from '../library/filtering';
import { ClassMaterialModal } from './ClassMaterialModal';
import { useClassMaterials } from '../queries';
import { TagSelectorPanel } from '../tags/TagSelectorScreen';
import sheet from '@/components/ui/PickerSheet.module.css';
import shared from '../Materials.module.css';
import styles from './SelectMaterials.module.css';

/** `/select-materials?classId=&academyId=`: chooses which library materials the class uses. */
export function SelectMaterialsScreen() {
  const { t } = useTranslation('materials');
  return (
    <ClassMaterialModal title={t('classPicker.selectTitle')}>
      {({ classId, academyId }) => <SelectForClass classId={classId} academyId={academyId} />}
    </ClassMaterialModal>
  );
}

function SelectForClass({ classId, academyId }: { classId: number; academyId: number }) {
  const { t } = useTranslation(['materials', 'common']);
  const current = useClassMaterials(classId);
  if (current.isPending) return <p className={shared.centered}>{t('classPicker.loading')}</p>;
  return <Selector classId={classId} academyId={academyId} initial={(current.data ?? []).map((m) => m.id)} />;
}

function Selector({ classId, academyId, initial }: { classId: number; academyId: number; initial: number[] }) {
  const { t } = useTranslation(['materials', 'common']);
  const dismiss = useDismiss();
  const [tagsOpen, setTagsOpen] = useState(false);
  const [search, setSearch] = useState('');
  const [tags, setTags] = useState<string[]>([]);
  const [selected, setSelected] = useState<number[]>(initial);
  const { materials, availableTags, totalCount, query } = useAcademyMaterials(academyId, search, tags, 'date-desc');
  const updateClass = useUpdateClass(academyId);

  const toggle = (id: number) => setSelected((ids) => (ids.includes(id) ? ids.filter((other) => other !== id) : [...ids, id]));
  const resetFilters = () => {
    setSearch('');
    setTags([]);
  };

  const confirm = () =>
    updateClass.mutate(
      { classId, changes: { materials: selected } },
      {
        onSuccess: () => {
          void track(AnalyticsEvents.MATERIAL_LINKED_TO_CLASS, { material_ids: selected, class_id: classId });
          Alert.alert(t('common:toast.success'), t('classPicker.updated'), [{ text: t('common:buttons.ok'), onPress: dismiss }]);
        },
        onError: (failure) =>
          Alert.alert(t('common:toast.error'), errorMessageOr(failure, t('classPicker.updateFailed')), [{ text: t('common:buttons.ok') }]),
      },
    );

  let list;
  if (query.isPending) list = <p className={shared.muted}>{t('classPicker.loading')}</p>;
  else if (query.isError) list = <p className={shared.danger}>{t('classPicker.loadFailed')}</p>;
  else if (totalCount === 0) list = <EmptyState title={t('library.empty')} message={t('classPicker.createInLibrary')} />;
  else if (materials.length === 0)
    list = (
      <div className={shared.centered}>
        <p className={shared.muted}>{t('classPicker.noneFound')}</p>
        <Button title={t('classPicker.resetFilters')} variant="secondary" size="small" onClick={resetFilters} />
      </div>
    );
  else
    list = (
      <ul className={shared.list}>
        {materials.map((m) => {
          const on = selected.includes(m.id);
          const labels = tagLabelsOf(m, true);
          return (
            <li key={m.id}>
              <button type="button" role="checkbox" aria-checked={on} className={`${shared.checkRow} ${styles.card}`} onClick={() => toggle(m.id)}>
                <Icon icon={on ? checkbox : squareOutline} size={22} color={on ? 'var(--color-primary)' : 'var(--color-textSecondary)'} />
                <span className={styles.cardText}>
                  <strong>{m.title}</strong>
                  {m.content ? <span className={styles.clamp}>{m.content}</span> : null}
                  {labels.length > 0 ? (
                    <span className={shared.pills}>
                      {labels.slice(0, 3).map((label) => (
                        <span key={label} className={shared.pill}>
                          {label}
                        </span>
                      ))}
                      {labels.length > 3 ? <span className={shared.muted}>+{labels.length - 3}</span> : null}
                    </span>
                  ) : null}
                </span>
              </button>
            </li>
          );
        })}
      </ul>
    );

  return (
    <>
      <div className={shared.modalScroll}>
        <div className={shared.body}>
          <input
            type="search"
            className={shared.search}
            aria-label={t('library.searchPlaceholder')}
            placeholder={t('library.searchPlaceholder')}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
          />
          <div className={shared.row}>
            <Button
              title={tags.length === 0 ? t('library.tagsButton') : t('library.tagsChosen', { count: tags.length })}
              variant="secondary"
              size="small"
              disabled={availableTags.length === 0}
              onClick={() => setTagsOpen(true)}
            />
            <span className={shared.muted}>{t('classPicker.selectedCount', { count: selected.length })}</span>
          </div>
          {list}
        </div>
      </div>
      <div className={shared.footerBar}>
        <Button
          title={updateClass.isPending ? t('form.saving') : t('classPicker.confirm', { count: selected.length })}
          disabled={updateClass.isPending}
          onClick={confirm}
        />
      </div>
      {/* Drawn here rather than as a route: another modal route would replace this one and lose the selection. */}
      {tagsOpen ? (
        <div className={sheet.overlay}>
          <div className={`${sheet.dialog} ${styles.tagDialog}`} role="dialog" aria-modal="true">
            <TagSelectorPanel
              availableTags={availableTags}
              selectedTags={tags}
              onClose={() => setTagsOpen(false)}
              onConfirm={(labels) => {
                setTags(labels);
                setTagsOpen(false);
              }}
            />
          </div>
        </div>
      ) : null}
    </>
  );
}
