/** A tag as the server sends it: an academy's own tag or a system tag. */
export interface Tag {
  id: number;
  label: string;
  /** Slug, see `tagSlug`. */
  name: string;
  color: string | null;
  is_academy_tag: boolean;
  academy_id: number | null;
  /** Only `false` counts as inactive. */
  is_active?: boolean;
  display_order?: number | null;
  created_at: string;
  updated_at: string;
}

export interface MaterialTagRef {
  id: number;
  label: string;
}

export interface Material {
  id: number;
  academy_id?: number;
  title: string;
  content: string;
  youtube_link: string | null;
  web_link: string | null;
  tagV2?: MaterialTagRef[];
  /** Older list of labels, read only where `tagV2` is absent. */
  tags?: string[];
  created_at: string;
  updated_at?: string;
  average_rating?: number | null;
  content_type?: string;
}

export interface MaterialInput {
  title: string;
  content: string;
  material_tag_ids: number[];
  youtube_link: string;
  web_link: string;
}

export interface TagInput {
  label: string;
  name: string;
  color?: string;
}

export type TagUpdate = Partial<Pick<Tag, 'label' | 'color' | 'is_active' | 'display_order'>>;
