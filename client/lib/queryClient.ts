// Placeholder until the API client lands.
import { QueryClient } from '@tanstack/react-query';

export const queryClient = new QueryClient();
