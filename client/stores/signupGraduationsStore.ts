import { create } from 'zustand';
import type { SignupGraduation } from '@/features/graduations/types';

interface SignupGraduationsState {
  graduations: SignupGraduation[];
  addGraduation: (entry: SignupGraduation) => void;
  removeGraduation: (id: string) => void;
  clearGraduations: () => void;
}

// Graduations entered during sign-up wait here, in memory only, until the new
// account exists and the sign-up screen posts them.
export const useSignupGraduationsStore = create<SignupGraduationsState>((set) => ({
  graduations: [],
  addGraduation: (entry) => set((state) => ({ graduations: [...state.graduations, entry] })),
  removeGraduation: (id) => set((state) => ({ graduations: state.graduations.filter((entry) => entry.id !== id) })),
  clearGraduations: () => set({ graduations: [] }),
}));
