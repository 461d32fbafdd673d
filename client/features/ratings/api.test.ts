import { ApiError } from '@/services/http/apiError';
import { classRatingsApi, materialRatingsApi } from './api';

const client = vi.hoisted(() => ({ get: vi.fn(), post: vi.fn() }));
vi.mock('@/services/apiClient', () => ({ apiClient: client }));

beforeEach(() => vi.clearAllMocks());

describe('materialRatingsApi', () => {
  it('reads my rating from the envelope; a 404 or a missing list is no rating, other failures propagate', async () => {
    client.get
      .mockResolvedValueOnce({ data: { data: { ratings: [{ type: 'relevance', rating: { score: 3 } }] } } })
      .mockResolvedValueOnce({ data: { ratings: null } })
      .mockRejectedValueOnce(new ApiError('Not found', 404))
      .mockRejectedValueOnce(new ApiError('Boom', 500));
    expect((await materialRatingsApi.getMyRating(7, 3))?.ratings[0]).toMatchObject({ type: 'relevance', score: 3, class_id: 7, material_id: 3 });
    expect(client.get).toHaveBeenCalledWith('/api/classes/7/materials/3/ratings');
    expect(await materialRatingsApi.getMyRating(7, 3)).toBeNull();
    expect(await materialRatingsApi.getMyRating(7, 3)).toBeNull();
    await expect(materialRatingsApi.getMyRating(7, 3)).rejects.toMatchObject({ status: 500 });
  });

  it('posts the entries as the body', async () => {
    client.post.mockResolvedValue({ data: { data: { ratings: [{ type: 'difficulty', rating: { score: 2 } }] } } });
    const answer = await materialRatingsApi.rateClassMaterial(7, 3, [{ type: 'difficulty', score: 2 }]);
    expect(client.post).toHaveBeenCalledWith('/api/classes/7/materials/3/ratings', [{ type: 'difficulty', score: 2 }]);
    expect(answer?.ratings[0].score).toBe(2);
  });

  it('pages the academy lists in the query', async () => {
    client.get.mockResolvedValue({ data: { data: [] } });
    await materialRatingsApi.getMaterialClassesList(1, 3);
    await materialRatingsApi.getMaterialStudentsList(1, 3, 2, 10);
    await classRatingsApi.getStudentRatings(7, 11);
    expect(client.get.mock.calls.map((c) => c[0])).toEqual([
      '/api/academies/1/materials/3/ratings/classes?page=1&limit=20',
      '/api/academies/1/materials/3/ratings/users?page=2&limit=10',
      '/api/classes/7/students/11/ratings',
    ]);
  });
});
