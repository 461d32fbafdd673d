import type { ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useSearchParams } from 'react-router';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { NoAcademyMessage } from '../NoAcademyMessage';
import shared from '../Materials.module.css';

const positive = (text: string | null) => {
  const value = Number(text);
  return text && Number.isInteger(value) && value > 0 ? value : null;
};

export interface ClassRef {
  classId: number;
  academyId: number;
}

/** The modal frame of the screens that work on one class's materials (`?classId=&academyId=`). */
export function ClassMaterialModal({ title, children }: { title: string; children: (ref: ClassRef) => ReactNode }) {
  const { t } = useTranslation('materials');
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const [params] = useSearchParams();
  const classId = positive(params.get('classId'));
  const academyId = positive(params.get('academyId'));
  return (
    <div className={shared.modalScreen}>
      <ModalHeader title={title} />
      {classId === null || academyId === null ? (
        <NoAcademyMessage message={t('classPicker.missingClass')} />
      ) : (
        children({ classId, academyId })
      )}
    </div>
  );
}
