export interface SportProfile {
  sport_slug: string;
  sport_name: string;
  description: string;
  gameplan: string;
  gameStyle: string;
}

export interface SportProfileInput {
  description: string;
  gameplan: string;
  gameStyle: string;
}

export interface FederationLicense {
  id: number;
  federationSlug: string;
  federationName?: string;
  primaryIdentifier: string;
  /** "YYYY-MM-DD", or null: no expiry. */
  expiresAt: string | null;
  /** Decided by the server. */
  expired: boolean;
}

export interface FederationLicenseInput {
  primaryIdentifier: string;
  expiresAt: string | null;
}

export interface TechniqueEntry {
  material_id: number;
  academy_id: number;
  material_title: string;
  tags: string[];
  relevance_score: number | null;
  understanding_score: number | null;
}

export interface TechniqueStats {
  top_preferred: TechniqueEntry[];
  need_work: TechniqueEntry[];
  preferred: TechniqueEntry[];
  non_preferred: TechniqueEntry[];
}

export interface TagWeight {
  tag_id: number;
  tag_label: string;
  weight: number;
  count: number;
}

export interface TagDistribution {
  tags: TagWeight[];
}
