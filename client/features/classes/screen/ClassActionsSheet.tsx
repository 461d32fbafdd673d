import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate } from 'react-router';
import {
  addCircleOutline,
  banOutline,
  checkboxOutline,
  createOutline,
  exitOutline,
  linkOutline,
  peopleOutline,
  personAddOutline,
  refreshOutline,
  schoolOutline,
} from 'ionicons/icons';
import { Icon } from '@/components/ui/Icon';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import sheet from '@/components/ui/PickerSheet.module.css';
import { materialLinks, type ManagerAction, type ManagerActionId } from './managerActions';
import styles from './CourseModal.module.css';

const ICONS: Record<ManagerActionId, string> = {
  edit: createOutline,
  addMaterial: addCircleOutline,
  enroll: personAddOutline,
  assistants: schoolOutline,
  attendance: checkboxOutline,
  cancel: banOutline,
  reactivate: refreshOutline,
  leaveAsStudent: exitOutline,
};

interface SheetItem {
  key: string;
  label: string;
  icon: string;
  danger?: boolean;
  onPress: () => void;
}

function Sheet({ title, items, onClose }: { title: string; items: SheetItem[]; onClose: () => void }) {
  useEscapeKey(onClose);
  return (
    <div className={`${sheet.overlay} ${styles.sheetOverlay}`} onClick={onClose}>
      <div className={styles.sheet} role="dialog" aria-modal="true" aria-label={title} onClick={(event) => event.stopPropagation()}>
        <ModalHeader title={title} onClose={onClose} showBorder={false} />
        <ul className={styles.sheetList}>
          {items.map((item) => (
            <li key={item.key}>
              <button type="button" className={`${styles.sheetItem} ${item.danger ? styles.sheetItemDanger : ''}`} onClick={item.onPress}>
                <Icon icon={item.icon} size={22} />
                {item.label}
              </button>
            </li>
          ))}
        </ul>
      </div>
    </div>
  );
}

interface Props {
  actions: ManagerAction[];
  classId: number;
  academyId: number;
  onClose: () => void;
  /** The actions the screen carries out itself. */
  run: Partial<Record<ManagerActionId, () => void>>;
}

/** "Class actions", and the "Add material" choice it leads to. */
export function ClassActionsSheet({ actions, classId, academyId, onClose, run }: Props) {
  const { t } = useTranslation('classes');
  const navigate = useNavigate();
  const [materials, setMaterials] = useState(false);
  const go = (href: string) => {
    onClose();
    navigate(href);
  };

  if (materials) {
    const links = materialLinks(classId, academyId);
    return (
      <Sheet
        title={t('classActions.addMaterial')}
        onClose={onClose}
        items={[
          { key: 'create', label: t('classActions.createMaterial'), icon: addCircleOutline, onPress: () => go(links.create) },
          { key: 'link', label: t('classActions.linkMaterial'), icon: linkOutline, onPress: () => go(links.link) },
        ]}
      />
    );
  }

  const items = actions.map<SheetItem>((action) => ({
    key: action.id,
    label: t(`classActions.${action.id}`),
    icon: ICONS[action.id] ?? peopleOutline,
    danger: action.destructive,
    onPress: () => {
      if (action.id === 'addMaterial') setMaterials(true);
      else if (action.href) go(action.href);
      else {
        onClose();
        run[action.id]?.();
      }
    },
  }));
  return <Sheet title={t('classActions.title')} onClose={onClose} items={items} />;
}
