{ The part of the VCL's Forms unit the compile check's fixtures use. }
unit Forms;

{$mode delphi}

interface

uses
  Classes;

type
  TForm = class(TComponent)
  private
    FCaption: string;
  public
    function ShowModal: Integer;
  published
    property Caption: string read FCaption write FCaption;
  end;

implementation

function TForm.ShowModal: Integer;
begin
  Result := 0;
end;

end.
