function family_small_bench (varargin)
%FAMILY_SMALL_BENCH  The per-call cost of qel_read_cov, qel_read_stc and qel_read_label.
%
%   family_small_bench (DIR)            31 calls of each, the first untimed
%   family_small_bench ('--runs', n, DIR)
%
%   DIR is the build tree's family_fixtures (tests/mne/make_family_fixtures.py):
%   its copies of test-cov.fif (366 channels, 4 projectors),
%   sample_audvis_trunc-meg-lh.stc (both hemispheres, 411 kB each) and
%   Aud-lh.label (1097 vertices) of ../shared/fiff-files.  One line per reader:
%   BENCH {"tool": "qel", "reader": ..., "ms": [...]} with each call's
%   milliseconds, to set beside bench/family_small_mne_bench.py's.
%   Needs qel_core and the reader functions on the path.

  runs = 30;
  args = varargin;
  if numel (args) >= 3 && strcmp (args{1}, '--runs')
    runs = args{2};
    args = args(3:end);
  end
  d = args{1};
  cases = {'cov', @qel_read_cov, 'shared_test-cov.fif'; 'stc', @qel_read_stc, 'shared_meg-lh.stc'; ...
           'label', @qel_read_label, 'shared_Aud-lh.label'};
  for c = 1:size (cases, 1)
    F = fullfile (d, cases{c, 3});
    cases{c, 2} (F);                          % the functions parsed, the file cached
    t = zeros (1, runs);
    for r = 1:runs
      a = tic ();
      cases{c, 2} (F);
      t(r) = toc (a);
    end
    ms = strjoin (arrayfun (@(x) sprintf ('%.3f', 1e3 * x), t, 'UniformOutput', false), ', ');
    fprintf ('BENCH {"tool": "qel", "reader": "%s", "ms": [%s]}\n', cases{c, 1}, ms);
  end
end
