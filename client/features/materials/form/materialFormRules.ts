import { withScheme } from '../links';
import type { MaterialInput } from '../types';
import { namesVideoHost } from '../video/youtube';

export const TITLE_MIN = 3;

export interface MaterialFormValues {
  title: string;
  content: string;
  youtubeLink: string;
  webLink: string;
  tagIds: number[];
}

export type MaterialFormErrors = Partial<Record<'title' | 'youtubeLink' | 'tags', string>>;

export const EMPTY_MATERIAL: MaterialFormValues = { title: '', content: '', youtubeLink: '', webLink: '', tagIds: [] };

/** Error message keys by field; none when the values can be sent. */
export function validateMaterial(values: MaterialFormValues): MaterialFormErrors {
  const errors: MaterialFormErrors = {};
  if (values.title.trim().length < TITLE_MIN) errors.title = 'validation:material.title.minLength';
  if (values.youtubeLink.trim() && !namesVideoHost(values.youtubeLink)) errors.youtubeLink = 'validation:material.youtubeLink.invalid';
  if (values.tagIds.length === 0) errors.tags = 'validation:material.tags.required';
  return errors;
}

export function materialBody(values: MaterialFormValues): MaterialInput {
  return {
    title: values.title.trim(),
    content: values.content,
    material_tag_ids: values.tagIds,
    youtube_link: withScheme(values.youtubeLink),
    web_link: withScheme(values.webLink),
  };
}
