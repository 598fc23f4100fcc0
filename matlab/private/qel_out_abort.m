function qel_out_abort (W)
%QEL_OUT_ABORT  Remove what qel_out_open began, leaving the target as it was.
%
%   qel_out_abort (W): closes W.fid while the temporary file is still
%   there, and removes the temporary files and the scratch folder of a .gz.
%   Safe to call more than once, and after qel_out_place (it finds nothing
%   left to remove).
  if W.fid >= 0
    % Not by fopen ('all'): Octave leaves out a stream whose write failed.
    try
      fclose (W.fid);
    catch
    end
  end
  if exist (W.tmp, 'file')
    delete (W.tmp);
  end
  if ~isempty (W.plain)
    d = fileparts (W.plain);
    for f = {W.plain, [W.plain, '.gz']}
      if exist (f{1}, 'file')
        delete (f{1});
      end
    end
    if exist (d, 'dir')
      rmdir (d);
    end
  end
end
