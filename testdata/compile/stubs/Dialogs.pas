{ The part of the VCL's Dialogs unit the compile check's fixtures use. }
unit Dialogs;

{$mode delphi}

interface

procedure ShowMessage(const Msg: string);

implementation

procedure ShowMessage(const Msg: string);
begin
end;

end.
