import { tasksApi } from './api';

const client = vi.hoisted(() => ({ get: vi.fn(), post: vi.fn() }));
vi.mock('@/services/apiClient', () => ({ apiClient: client }));

describe('tasksApi', () => {
  it('reads the list from the envelope or from a bare body', async () => {
    const list = { tasks: [], count: 0 };
    client.get.mockResolvedValueOnce({ data: { data: list } }).mockResolvedValueOnce({ data: list });
    expect(await tasksApi.getTasks(3)).toEqual(list);
    expect(await tasksApi.getTasks(3)).toEqual(list);
    expect(client.get).toHaveBeenCalledWith('/api/users/me/tasks', { params: { academy_id: 3 } });
  });

  it('sends the task key encoded in the path', async () => {
    client.post.mockResolvedValue({ data: null });
    await tasksApi.dismissTask('mark_attendance:812');
    expect(client.post).toHaveBeenCalledWith('/api/users/me/tasks/mark_attendance%3A812/dismiss');
  });
});
