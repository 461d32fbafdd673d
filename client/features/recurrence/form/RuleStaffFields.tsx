import { useMemo } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import { chevronForward } from 'ionicons/icons';
import { Field } from '@/components/ui/Field';
import { Icon } from '@/components/ui/Icon';
import { OptionPicker, type PickerOption } from '@/components/ui/OptionPicker';
import field from '@/components/ui/PickerField.module.css';
import type { Address } from '@/features/academies/addressTypes';
import { useAcademyUsersCall } from '@/features/members/queries';
import { fullName } from '@/features/members/types';
import { useAssistantSelectorStore } from '@/stores/assistantSelectorStore';
import { useProfessorSelectorStore } from '@/stores/professorSelectorStore';
import type { RecurrenceRule } from '../types';
import { useRuleFormStore } from './ruleFormStore';
import type { RuleFormValues } from './ruleFormRules';
import styles from './RuleForm.module.css';

// The same member query as the professor and assistant pickers: one cache entry for all three.
const ALL_MEMBERS = { limit: 999 };
const NONE = 0;

interface Props {
  academyId: number;
  values: RuleFormValues;
  addresses: readonly Address[];
  /** The stored rule, whose people name themselves before the member list arrives. */
  stored?: RecurrenceRule;
  edit: <F extends keyof RuleFormValues>(field: F, value: RuleFormValues[F]) => void;
}

/** Who teaches and where: professor and assistants through their pickers, the place from the academy's. */
export function RuleStaffFields({ academyId, values, addresses, stored, edit }: Props) {
  const { t } = useTranslation(['classes', 'common']);
  const navigate = useNavigate();
  const members = useAcademyUsersCall(academyId, ALL_MEMBERS);

  const nameOf = useMemo(() => {
    const names = new Map<number, string>();
    for (const a of stored?.assistants ?? []) names.set(a.userId ?? a.id, [a.firstName, a.lastName].filter(Boolean).join(' '));
    const p = stored?.professor;
    if (p) names.set(p.id, p.name || [p.firstName, p.lastName].filter(Boolean).join(' '));
    for (const m of members.data?.data ?? []) names.set(m.id, fullName(m));
    return (id: number) => names.get(id) ?? '';
  }, [members.data, stored]);

  const openProfessorPicker = () => {
    const picker = useProfessorSelectorStore.getState();
    picker.setOnSelect((chosen) => {
      useProfessorSelectorStore.getState().setOnSelect(null);
      const form = useRuleFormStore.getState();
      form.set('professorId', chosen);
      // The professor cannot also assist.
      if (chosen !== null) form.set('assistantIds', (form.values?.assistantIds ?? []).filter((id) => id !== chosen));
    });
    useRuleFormStore.getState().leave();
    const query = new URLSearchParams({ currentProfessorId: values.professorId ? String(values.professorId) : '', allowClear: 'true' });
    navigate(`/professor-selector?${query}`);
  };

  const openAssistantPicker = () => {
    useAssistantSelectorStore.getState().setOnSelect((ids) => {
      useAssistantSelectorStore.getState().setOnSelect(null);
      const form = useRuleFormStore.getState();
      form.set('assistantIds', ids.filter((id) => id !== form.values?.professorId));
    });
    useRuleFormStore.getState().leave();
    const query = new URLSearchParams({ academyId: String(academyId), existingAssistantIds: values.assistantIds.join(',') });
    if (values.professorId) query.set('professorId', String(values.professorId));
    navigate(`/add-assistant?${query}`);
  };

  const placeOptions = useMemo<PickerOption<number>[]>(() => {
    const options = addresses.map((a) => ({ value: a.id, label: a.name || a.formatted_address }));
    const current = stored?.address;
    if (current && !options.some((o) => o.value === current.id)) options.unshift({ value: current.id, label: current.name || current.formatted_address });
    return [{ value: NONE, label: t('ruleForm.noPlace') }, ...options];
  }, [addresses, stored, t]);

  const professorName = values.professorId ? nameOf(values.professorId) : '';
  const assistantNames = values.assistantIds.map(nameOf).filter(Boolean).join(', ');

  return (
    <section className={styles.section}>
      <h2 className={styles.sectionTitle}>{t('ruleForm.sections.staff')}</h2>
      <PickerRow
        label={t('ruleForm.professor')}
        text={professorName}
        placeholder={t('ruleForm.noProfessor')}
        onOpen={openProfessorPicker}
      />
      <PickerRow
        label={t('ruleForm.assistants')}
        text={assistantNames || (values.assistantIds.length > 0 ? t('ruleForm.assistantsCount', { count: values.assistantIds.length }) : '')}
        placeholder={t('ruleForm.noAssistants')}
        onOpen={openAssistantPicker}
      />
      <OptionPicker
        label={t('ruleForm.place')}
        placeholder={t('ruleForm.noPlace')}
        options={placeOptions}
        value={values.addressId ?? NONE}
        onChange={(id) => edit('addressId', id === NONE ? null : id)}
      />
    </section>
  );
}

/** A field that opens another screen to choose from. */
function PickerRow({ label, text, placeholder, onOpen }: { label: string; text: string; placeholder: string; onOpen: () => void }) {
  return (
    <Field label={label}>
      {(control) => (
        <button {...control} type="button" className={field.field} onClick={onOpen}>
          <span className={`${field.text} ${text ? '' : field.placeholder}`}>{text || placeholder}</span>
          <Icon icon={chevronForward} size={16} />
        </button>
      )}
    </Field>
  );
}
