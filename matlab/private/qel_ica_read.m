function ica = qel_ica_read (src, T)
%QEL_ICA_READ  An ICA solution, as MNE-Python's read_ica.
%
%   ica = qel_ica_read (src, T): the first ICA block of the walked file (or
%   one of the kind MNE wrote before its 0.11), as a struct of the ICA's
%   attributes, in MNE's names:
%     n_components, noise_cov ([] or 'Covariance'), random_state ([]),
%     method, fit_params (a struct), max_iter, allow_ref_meg,
%     current_fit, n_pca_components, ch_names (1 x n cell), exclude (1 x k,
%     0-based), info (qel_read_info's form, [] without one), labels_ (a
%     struct; keys that are no field names as the struct keys, values),
%     pre_whitener_ (nchan x 1), pca_mean_, pca_explained_variance_
%     (1 x nchan), pca_components_ (nchan x nchan), n_components_,
%     unmixing_matrix_, mixing_matrix_ (its pseudo-inverse),
%     n_samples_, n_iter_, reject_ ([] or a struct).
%   A missing tag MNE-Python needs, or a parameter text it cannot read, is
%   qel_core:badFile; no ICA block is qel_core:noIca.
  C = qel_tag_codes ();
  b = qel_tag_find_blocks (T, C.FIFFB_MNE_ICA, 0);
  if isempty (b)
    b = qel_tag_find_blocks (T, C.OLD_ICA_BLOCK, 0);
  end
  if isempty (b)
    error ('qel_core:noIca', '%s holds no ICA block', src.name);
  end
  V = qel_src_span (src);
  d = qel_tag_dir (T, b(1));
  kd = T.kind(d);
  % MNE-Python keeps the last tag of each kind here.
  last = @(k) d(find (kd == k, 1, 'last'));
  what = sprintf ('the ICA of %s', src.name);
  init = params (V, T, qel_tag_must (last (C.FIFF_MNE_ICA_INTERFACE_PARAMS), what, 'parameters'), what);
  misc = params (V, T, qel_tag_must (last (C.FIFF_MNE_ICA_MISC_PARAMS), what, 'fit results'), what);
  method = field_or (misc, 'method', 'fastica');
  known = {'fastica', 'infomax', 'picard'};
  if ~any (strcmp (method, known))
    method = 'fastica';                % MNE keeps its default then
  end
  ica = struct ();
  ica.noise_cov = field_or (init, 'noise_cov', []);
  ica.current_fit = need_field (init, 'current_fit', what);
  ica.n_components = field_or (init, 'n_components', []);
  n_pca = need_field (init, 'n_pca_components', what);
  need_field (init, 'max_pca_components', what);
  ica.n_pca_components = n_pca;
  ica.ch_names = qel_tag_split_names (qel_tag_read (V, T, qel_tag_must (last (C.FIFF_MNE_ROW_NAMES), what, 'channel names'), 'text'));
  ica.random_state = field_or (init, 'random_state', []);
  % ICA's defaults, as its constructor sets them
  fit = struct ();
  if strcmp (method, 'fastica')
    fit = struct ('algorithm', 'parallel', 'fun', 'logcosh', 'fun_args', []);
    ica.max_iter = 1000;
  else
    if strcmp (method, 'infomax')
      fit.extended = false;
    end
    ica.max_iter = 500;
  end
  if isfield (init, 'max_iter')
    ica.max_iter = init.max_iter;
  end
  if ~isfield (fit, 'max_iter')
    fit.max_iter = ica.max_iter;
  end
  ica.fit_params = fit;
  t = last (C.FIFF_MNE_ICA_BADS);
  ica.exclude = zeros (1, 0);
  if ~isempty (t)
    ica.exclude = reshape (double (qel_tag_read (V, T, t, 'values')), 1, []);
  end
  ica.info = info_of (src, T);
  ica.method = method;
  ica.labels_ = struct ();
  ica.allow_ref_meg = field_or (init, 'allow_ref_meg', false);
  ica.pre_whitener_ = matrix (V, T, last (C.FIFF_MNE_ICA_WHITENER), what, 'whitener');
  ica.pca_mean_ = matrix (V, T, last (C.FIFF_MNE_ICA_PCA_MEAN), what, 'PCA mean');
  ica.pca_components_ = matrix (V, T, last (C.FIFF_MNE_ICA_PCA_COMPONENTS), what, 'PCA components');
  unmixing = matrix (V, T, last (C.FIFF_MNE_ICA_MATRIX), what, 'unmixing matrix');
  ica.n_components_ = size (unmixing, 1);
  ica.pca_explained_variance_ = matrix (V, T, last (C.FIFF_MNE_ICA_PCA_EXPLAINED_VAR), what, 'explained variance');
  ica.unmixing_matrix_ = unmixing;
  if ndims (unmixing) ~= 2 || issparse (unmixing) || ~all (isfinite (unmixing(:)))
    error ('qel_core:badFile', '%s has an unmixing matrix that cannot be inverted', what);
  end
  ica.mixing_matrix_ = pinv (unmixing);
  if isfield (misc, 'n_samples_')
    ica.n_samples_ = misc.n_samples_;
  end
  if isfield (misc, 'labels_') && ~isempty (misc.labels_)
    ica.labels_ = misc.labels_;
  end
  if isfield (misc, 'method')
    ica.method = misc.method;
  end
  if isfield (misc, 'n_iter_')
    ica.n_iter_ = misc.n_iter_;
  end
  if isfield (misc, 'fit_params')
    ica.fit_params = misc.fit_params;
  end
  ica.reject_ = [];
  t = last (C.FIFF_MNE_EPOCHS_REJECT_FLAT);
  if ~isempty (t)
    r = qel_json_decode (qel_tag_read (V, T, t, 'text'), sprintf ('the rejection of %s', what), 'an object');
    r = to_form (r);
    if ~isstruct (r) || ~isfield (r, 'reject')
      error ('qel_core:badFile', 'the rejection of %s has no reject key', what);
    end
    ica.reject_ = r.reject;
  end
end

function info = info_of (src, T)
  % read_meas_info, or [] where MNE finds none
  try
    info = qel_info_read (src, T);
  catch err
    if any (strcmp (err.identifier, {'qel_core:noMeasurement', 'qel_core:noMeasInfo'}))
      info = [];
    else
      rethrow (err);
    end
  end
end

function p = params (V, T, t, what)
  % MNE's _deserialize: key:JSON pairs joined by ';'
  s = qel_tag_read (V, T, t, 'text');
  p = struct ();
  parts = strsplit (s, ';');
  for k = 1:numel (parts)
    at = find (parts{k} == ':', 1);
    if isempty (at)
      error ('qel_core:badFile', 'the parameters of %s hold ''%s'', which is no key:value pair', ...
             what, qel_err_text (parts{k}));
    end
    key = parts{k}(1:at - 1);
    if ~isvarname (key)
      error ('qel_core:badFile', 'the parameters of %s hold the key ''%s''', what, qel_err_text (key));
    end
    p.(key) = to_form (qel_json_decode (parts{k}(at + 1:end), sprintf ('the parameter %s of %s', key, what), 'a value'));
  end
end

function v = to_form (v)
  % JSON values in the readers' forms: objects structs (or their keys and
  % values where a key is no field name), whole numbers double, lists of
  % numbers rows
  if isstruct (v) && isfield (v, 'keys')
    vals = cellfun (@to_form, v.values, 'UniformOutput', false);
    if all (cellfun (@isvarname, v.keys))
      s = struct ();
      for k = 1:numel (v.keys)
        s.(v.keys{k}) = vals{k};
      end
      v = s;
    else
      v = struct ('keys', {v.keys}, 'values', {vals});
    end
  elseif iscell (v)
    v = cellfun (@to_form, v, 'UniformOutput', false);
    if ~isempty (v) && all (cellfun (@(x) isnumeric (x) && isscalar (x), v))
      v = [v{:}];
    end
  elseif isinteger (v)
    v = double (v);
  end
end

function v = matrix (V, T, t, what, name)
  v = qel_tag_matrix (V, T, qel_tag_must (t, what, name));
end

function v = field_or (s, f, dflt)
  if isfield (s, f)
    v = s.(f);
  else
    v = dflt;
  end
end

function v = need_field (s, f, what)
  if ~isfield (s, f)
    error ('qel_core:badFile', 'the parameters of %s lack %s', what, f);
  end
  v = s.(f);
end
