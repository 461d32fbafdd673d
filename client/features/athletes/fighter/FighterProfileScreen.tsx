import { useState, type ReactNode } from 'react';
import { useTranslation } from 'react-i18next';
import { useNavigate, useParams } from 'react-router';
import { Button } from '@/components/ui/Button';
import { ModalHeader } from '@/components/ui/ModalHeader';
import { useDismiss } from '@/components/ui/navigation';
import { OptionPicker } from '@/components/ui/OptionPicker';
import { useUserAcademies } from '@/features/academies/queries';
import { wholeName } from '@/features/profile/member/memberProfileRules';
import { useUser } from '@/features/users/queries';
import { useEscapeKey } from '@/hooks/useEscapeKey';
import { useProfileStore } from '@/stores/profileStore';
import { InfoButton } from '../InfoButton';
import { useUserMaterialsStats, useUserSportProfiles, useUserTagStats } from '../queries';
import type { SportProfile } from '../types';
import { academyScope, focusTag, scopeAcademyId, techniqueLists } from './fighterRules';
import { FighterSummaryKPIs } from './FighterSummaryKPIs';
import { TagWeightChart } from './TagWeightChart';
import { TechniquesList } from './TechniquesList';
import styles from './Fighter.module.css';
import shared from '../Athletes.module.css';

const ALL = 'all';

function Section({ title, description, info, children }: { title: string; description: string; info: string; children: ReactNode }) {
  return (
    <section className={styles.section}>
      <div className={styles.sectionHead}>
        <div className={styles.sectionTexts}>
          <h2 className={styles.sectionTitle}>{title}</h2>
          <p className={styles.sectionDescription}>{description}</p>
        </div>
        <InfoButton title={title} description={info} />
      </div>
      {children}
    </section>
  );
}

function SportProfileCard({ profile }: { profile: SportProfile }) {
  const lines = [profile.gameStyle, profile.description, profile.gameplan].filter((line) => line && line.trim());
  return (
    <div className={styles.sportCard}>
      <p className={styles.sportName}>{profile.sport_name || profile.sport_slug}</p>
      {lines.map((line, index) => (
        <p key={index} className={shared.cardLine}>
          {line}
        </p>
      ))}
    </div>
  );
}

/** What a user's ratings of the teaching materials say of his game. */
export function FighterProfileScreen() {
  const { t } = useTranslation(['athletes', 'common']);
  const { id } = useParams();
  const parsed = Number(id);
  const userId = Number.isInteger(parsed) && parsed > 0 ? parsed : null;
  const navigate = useNavigate();
  const dismiss = useDismiss();
  useEscapeKey(dismiss);
  const viewer = useProfileStore((state) => state.user);
  const activeAcademyId = useProfileStore((state) => state.activeAcademyId);
  const isOwn = viewer !== null && viewer.id === userId;
  const [selected, setSelected] = useState<string>(ALL);
  const { academies } = useUserAcademies();

  const scope = academyScope({
    isOwn,
    selectedAcademyId: selected === ALL ? null : Number(selected),
    activeAcademyId,
    viewerAcademyId: viewer?.academy_id,
  });
  const academyId = scopeAcademyId(scope);
  const inScope = scope.kind !== 'none';
  const userQuery = useUser(userId);
  const tagQuery = useUserTagStats(userId, academyId, inScope);
  const statsQuery = useUserMaterialsStats(userId, academyId, inScope);
  const profilesQuery = useUserSportProfiles(inScope ? userId : null);

  const user = userQuery.data;
  const title = isOwn ? t('fighter.myTitle') : t('fighter.userTitle', { userName: user ? wholeName(user) : '' });

  let content: ReactNode;
  if (userId === null) {
    content = null;
  } else if (!inScope) {
    content = <p className={shared.muted}>{t('fighter.noAcademy')}</p>;
  } else if (userQuery.isPending || tagQuery.isPending || statsQuery.isPending) {
    content = (
      <div role="status" aria-busy>
        <div className={shared.spinner} />
        <p className={shared.loadingText}>{t('fighter.loading')}</p>
      </div>
    );
  } else {
    const lists = techniqueLists(statsQuery.data);
    const tags = tagQuery.data?.tags ?? [];
    const profiles = profilesQuery.data ?? [];
    content = (
      <>
        {profiles.length > 0 || isOwn ? (
          <section className={styles.section}>
            <h2 className={styles.sectionTitle}>{t('fighter.sportProfile')}</h2>
            {profiles.map((profile) => (
              <SportProfileCard key={profile.sport_slug} profile={profile} />
            ))}
            {profiles.length === 0 ? (
              <Button title={t('fighter.configureProfiles')} variant="secondary" onClick={() => navigate('/profil')} />
            ) : null}
          </section>
        ) : null}
        <FighterSummaryKPIs favorites={lists.top_preferred.length} toImprove={lists.need_work.length} focus={focusTag(tags)} />
        <Section title={t('fighter.sections.preferred.title')} description={t('fighter.sections.preferred.description')} info={t('fighter.sections.preferred.info')}>
          <TechniquesList techniques={lists.top_preferred} kind="favorite" emptyText={t('fighter.empty.preferred')} />
        </Section>
        {lists.need_work.length > 0 ? (
          <Section title={t('fighter.sections.needWork.title')} description={t('fighter.sections.needWork.description')} info={t('fighter.sections.needWork.info')}>
            <TechniquesList techniques={lists.need_work} kind="needsWork" emptyText={t('fighter.empty.needWork')} />
          </Section>
        ) : null}
        <Section title={t('fighter.sections.tags.title')} description={t('fighter.sections.tags.description')} info={t('fighter.sections.tags.info')}>
          <TagWeightChart tags={tags} />
        </Section>
        {lists.preferred.length > 0 ? (
          <Section title={t('fighter.sections.allPreferred.title')} description={t('fighter.sections.allPreferred.description')} info={t('fighter.sections.allPreferred.info')}>
            <TechniquesList techniques={lists.preferred} kind="favorite" emptyText={t('fighter.empty.preferred')} />
          </Section>
        ) : null}
        {lists.non_preferred.length > 0 ? (
          <Section title={t('fighter.sections.other.title')} description={t('fighter.sections.other.description')} info={t('fighter.sections.other.info')}>
            <TechniquesList techniques={lists.non_preferred} kind="notPreferred" emptyText={t('fighter.empty.other')} />
          </Section>
        ) : null}
      </>
    );
  }

  return (
    <div className={shared.screen}>
      <ModalHeader title={title} />
      <div className={shared.scroll}>
        <div className={shared.body}>
          {isOwn && academies.length > 1 ? (
            <OptionPicker
              label={t('fighter.academy')}
              placeholder={t('fighter.allAcademies')}
              value={selected}
              onChange={setSelected}
              options={[
                { value: ALL, label: t('fighter.allAcademies') },
                ...academies.map(({ academy }) => ({ value: String(academy.id), label: academy.name })),
              ]}
            />
          ) : null}
          {content}
        </div>
      </div>
    </div>
  );
}
