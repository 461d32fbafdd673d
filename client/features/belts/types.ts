// Reference data as the server sends it: the field names are the wire names.

export interface Sport {
  id: number;
  /** In the interface language of the request. */
  name: string;
  /** The key in grade and graduation paths ("jjb", "judo"…). */
  slug: string;
  kind?: string;
  canGraduate: boolean;
}

/** One belt at one stripe count; the entry with stripes 0 stands for the belt itself. */
export interface Grade {
  id: number;
  code: string;
  name: string;
  stripes?: number;
  sortOrder?: number;
  primaryColor?: string | null;
  secondaryColor?: string | null;
  isChildGrade?: boolean;
  isAdultGrade?: boolean;
}

export interface Federation {
  id: number;
  slug: string;
  name: string;
  logoUrl?: string | null;
}
